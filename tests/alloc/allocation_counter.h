// Counts calls of the global operator new on this thread while armed, and
// keeps the largest request. The
// replaced operators live in allocation_counter.cpp; link it into a test
// executable of its own, since they replace the operators for the program.
#pragma once

#include <cstddef>

namespace gw::test {

class AllocationCounter {
public:
    AllocationCounter();  // armed from construction
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;
    std::size_t Bytes() const;
    std::size_t Largest() const;  // the largest single request
};

}  // namespace gw::test
