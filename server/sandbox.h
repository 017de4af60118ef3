// The confinement of a checking child, made in the server before the fork
// and applied in the child between fork and exec (async-signal-safe calls
// only there): a user of its own when the server may switch users, a
// session of its own that dies with the server, a clean signal mask, a
// scratch folder as its working folder and the only place it may write
// and read nothing else but the system's programs and libraries and the
// game's data (Landlock), no network, no new processes and no signals to others
// (seccomp), few descriptors and NoNewPrivs.
#pragma once

#include <linux/filter.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace gw::scores {

struct SandboxUser {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string name;
};

// The user children run as: `name` when given, else gravewake-verify, else
// nobody; nothing when the server cannot switch users (not root) or no such
// user exists. `why` says what was chosen or why none.
std::optional<SandboxUser> ChooseSandboxUser(const std::string& name, std::string& why);

// From now on this process, its threads and its children may switch to
// `user` and to no one else: a server given the right to switch users for
// its checks keeps no other use of it. False when the filter could not be
// loaded.
bool LockUserSwitching(const SandboxUser& user);

// The seccomp program every child loads; empty when libseccomp failed.
std::vector<sock_filter> MakeSyscallFilter();

// One child's own folder under `root`, given to its user, removed with all
// it holds when this goes, however the child ended.
class Scratch {
public:
    // `readable`: what the child may read besides the system's programs and
    // libraries and its scratch.
    Scratch(const std::string& root, const std::optional<SandboxUser>& user,
            const std::vector<std::string>& readable);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& Path() const { return path_; }  // empty when none could be made
    // The Landlock rules that let the child write only here, and read only
    // here, the system's programs and `readable`; -1 when the kernel has no
    // Landlock.
    int Ruleset() const { return ruleset_; }

private:
    std::string path_;
    int ruleset_ = -1;
};

// Folders of checks a killed server left behind under `root`.
void RemoveStaleScratch(const std::string& root);

struct ChildConfinement {
    const std::optional<SandboxUser>* user;
    const std::vector<sock_filter>* filter;
    const Scratch* scratch;
    unsigned long cpuSeconds;  // a backstop: the parent watches the finer budget
    unsigned long long memoryBytes;
    bool limitAddressSpace;
    pid_t parent;
};

// In the child, after fork: false when any step failed (the child must
// then _exit without running anything).
bool ConfineChild(const ChildConfinement& c);

}  // namespace gw::scores
