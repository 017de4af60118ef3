// Plain sockets to a server on 127.0.0.x, for requests no HTTP client
// library would send.
#pragma once

#include <chrono>
#include <string>

namespace gw::scores::test {

class RawConnection {
public:
    // Connects from `from` (any 127.0.0.x) to 127.0.0.1:port; Open() says
    // whether it worked.
    RawConnection(int port, const std::string& from = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Open() const { return fd_ >= 0; }
    // False once the server no longer takes bytes.
    bool Send(const std::string& bytes);
    // Everything until the server closes or `wait` passes; `closed` tells which.
    std::string ReadAll(std::chrono::milliseconds wait);
    // Until `text` has arrived, the server closes or `wait` passes.
    std::string ReadUntil(const std::string& text, std::chrono::milliseconds wait);
    // One whole answer: its head, and its body as long as Content-Length says.
    std::string ReadAnswer(std::chrono::milliseconds wait);
    bool Closed() const { return closed_; }

private:
    // One read, waiting until `deadline` at most; false when nothing came.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    bool closed_ = false;
    std::string received_;
};

// The status of an HTTP answer's first line; 0 when there is none.
int StatusOf(const std::string& answer);
// The body after the blank line.
std::string BodyOf(const std::string& answer);

}  // namespace gw::scores::test
