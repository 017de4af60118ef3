#include "server/sandbox.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <pwd.h>
#include <sched.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace gw::scores {

namespace {

constexpr const char* kScratchPrefix = "gravewake-check-";

// Landlock's write rights that the kernel knows, for its ABI version.
std::uint64_t WriteRights(int abi) {
    std::uint64_t rights = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                           LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                           LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                           LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                           LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
#ifdef LANDLOCK_ACCESS_FS_REFER
    if (abi >= 2) rights |= LANDLOCK_ACCESS_FS_REFER;
#endif
#ifdef LANDLOCK_ACCESS_FS_TRUNCATE
    if (abi >= 3) rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
#endif
    (void)abi;
    return rights;
}

constexpr std::uint64_t kReadRights =
    LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_EXECUTE;

bool Allow(int ruleset, const std::string& path, std::uint64_t rights) {
    const int here = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (here < 0) return errno == ENOENT;  // a folder this system has not
    struct stat st {};
    if (fstat(here, &st) == 0 && !S_ISDIR(st.st_mode))
        rights &= LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE;
    landlock_path_beneath_attr beneath{};
    beneath.allowed_access = rights;
    beneath.parent_fd = here;
    const bool added = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) == 0;
    close(here);
    return added;
}

// A ruleset under which the child reads only the system's programs and
// libraries, `readable` (the game's data, the verifier) and `scratch`, and
// writes only in `scratch`: not the key, not the database, whatever their
// owner. -1 without Landlock.
int Confinement(const std::string& scratch, const std::vector<std::string>& readable) {
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) return -1;
    landlock_ruleset_attr attr{};
    attr.handled_access_fs = WriteRights(static_cast<int>(abi)) | kReadRights;
    const int ruleset = static_cast<int>(syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0));
    if (ruleset < 0) return -1;
    // No folders of its own in it: what it leaves, the server removes file by
    // file, also as another user.
    bool added = Allow(ruleset, scratch, attr.handled_access_fs & ~LANDLOCK_ACCESS_FS_MAKE_DIR);
    for (const char* system : {"/usr", "/lib", "/lib64", "/lib32", "/etc/ld.so.cache", "/etc/localtime",
                               "/dev/null", "/dev/urandom", "/proc/self"})
        added = added && Allow(ruleset, system, kReadRights);
    for (const std::string& path : readable) added = added && Allow(ruleset, path, kReadRights);
    if (!added) {
        close(ruleset);
        return -1;
    }
    return ruleset;
}

// Root, or a service given just the rights to switch users (see the unit).
bool MaySwitchUsers() {
    if (geteuid() == 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    const auto has = [&](int cap) { return (data[cap / 32].effective & (1u << (cap % 32))) != 0; };
    return has(CAP_SETUID) && has(CAP_SETGID);
}

std::optional<SandboxUser> LookUp(const char* name) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwnam_r(name, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::nullopt;
    return SandboxUser{found->pw_uid, found->pw_gid, name};
}

}  // namespace

std::optional<SandboxUser> ChooseSandboxUser(const std::string& name, std::string& why) {
    if (!MaySwitchUsers()) {
        why =
            "the server cannot switch users, so checks run as its own user (start it as root, or give it "
            "CAP_SETUID and CAP_SETGID as the README's systemd unit does)";
        return std::nullopt;
    }
    for (const std::string& candidate : name.empty() ? std::vector<std::string>{"gravewake-verify", "nobody"}
                                                     : std::vector<std::string>{name}) {
        if (std::optional<SandboxUser> user = LookUp(candidate.c_str()); user && user->uid != 0) {
            why = "checks run as user " + candidate;
            return user;
        }
    }
    why = "no user " + (name.empty() ? std::string("gravewake-verify or nobody") : name) +
          ": checks run as the server's own user";
    return std::nullopt;
}

bool LockUserSwitching(const SandboxUser& user) {
    scmp_filter_ctx ctx = seccomp_init(SCMP_ACT_ALLOW);
    if (ctx == nullptr) return false;
    int failed = seccomp_attr_set(ctx, SCMP_FLTATR_CTL_TSYNC, 1);
    const auto deny = [&](int call, unsigned count, const scmp_arg_cmp* unless) {
        failed |= seccomp_rule_add_array(ctx, SCMP_ACT_ERRNO(EPERM), call, count, unless);
    };
    const scmp_arg_cmp otherUser{0, SCMP_CMP_NE, user.uid, 0};
    const scmp_arg_cmp otherGroup{0, SCMP_CMP_NE, user.gid, 0};
    const scmp_arg_cmp someGroups{0, SCMP_CMP_NE, 0, 0};
    deny(SCMP_SYS(setuid), 1, &otherUser);
    deny(SCMP_SYS(setgid), 1, &otherGroup);
    deny(SCMP_SYS(setgroups), 1, &someGroups);
    for (int call : {SCMP_SYS(setreuid), SCMP_SYS(setresuid), SCMP_SYS(setregid), SCMP_SYS(setresgid),
                     SCMP_SYS(setfsuid), SCMP_SYS(setfsgid)})
        deny(call, 0, nullptr);
    // Its children gain no rights at exec anyway; this lets a server that
    // is not root load the filter.
    const bool loaded = failed == 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && seccomp_load(ctx) == 0;
    seccomp_release(ctx);
    return loaded;
}

std::vector<sock_filter> MakeSyscallFilter() {
    scmp_filter_ctx ctx = seccomp_init(SCMP_ACT_ALLOW);
    if (ctx == nullptr) return {};
    const auto deny = [&](int call, int error) {
        return seccomp_rule_add(ctx, SCMP_ACT_ERRNO(error), call, 0);
    };
    int failed = 0;
    // No network, and nothing else through a socket.
    for (int call : {SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(bind),
                     SCMP_SYS(listen), SCMP_SYS(accept), SCMP_SYS(accept4)})
        failed |= deny(call, EACCES);
    // No new process (threads stay allowed); clone3 is refused as unknown,
    // so the C library falls back to clone, whose flags are seen here.
    for (int call : {SCMP_SYS(fork), SCMP_SYS(vfork)}) failed |= deny(call, EPERM);
    const scmp_arg_cmp noThread{0, SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0};
    failed |= seccomp_rule_add_array(ctx, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1, &noThread);
    failed |= deny(SCMP_SYS(clone3), ENOSYS);
    // Nothing done to other processes, its fellow checks included.
    for (int call : {SCMP_SYS(kill), SCMP_SYS(tkill), SCMP_SYS(ptrace), SCMP_SYS(process_vm_readv),
                     SCMP_SYS(process_vm_writev), SCMP_SYS(pidfd_open), SCMP_SYS(pidfd_send_signal),
                     SCMP_SYS(unshare), SCMP_SYS(setns), SCMP_SYS(mount), SCMP_SYS(umount2)})
        failed |= deny(call, EPERM);
    std::vector<sock_filter> program;
    const int fd = memfd_create("gwfilter", MFD_CLOEXEC);
    if (failed == 0 && fd >= 0 && seccomp_export_bpf(ctx, fd) == 0) {
        const off_t size = lseek(fd, 0, SEEK_END);
        if (size > 0 && size % static_cast<off_t>(sizeof(sock_filter)) == 0) {
            program.resize(static_cast<std::size_t>(size) / sizeof(sock_filter));
            if (pread(fd, program.data(), static_cast<std::size_t>(size), 0) != size) program.clear();
        }
    }
    if (fd >= 0) close(fd);
    seccomp_release(ctx);
    return program;
}

Scratch::Scratch(const std::string& root, const std::optional<SandboxUser>& user,
                 const std::vector<std::string>& readable) {
    std::string name = root + "/" + kScratchPrefix + std::to_string(getpid()) + "-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) return;
    path_ = name;
    // Root gives it to the child's user; a service that may only switch
    // users opens it to all, which its private /tmp keeps to itself.
    const bool given = !user || chown(path_.c_str(), user->uid, user->gid) == 0 ||
                       (geteuid() != 0 && chmod(path_.c_str(), 01777) == 0);
    if (!given) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        path_.clear();
        return;
    }
    ruleset_ = Confinement(path_, readable);
}

Scratch::~Scratch() {
    if (ruleset_ >= 0) close(ruleset_);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void RemoveStaleScratch(const std::string& root) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kScratchPrefix)) continue;
        // Named by the server's process id: only a dead server's go.
        const int pid = std::atoi(name.c_str() + std::char_traits<char>::length(kScratchPrefix));
        if (pid > 0 && (kill(pid, 0) == 0 || errno == EPERM)) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
}

bool ConfineChild(const ChildConfinement& c) {
    // Its own session, gone when the server goes, with no signal blocked or
    // ignored that the server blocked or ignored.
    if (setsid() < 0) return false;
    sigset_t none;
    sigemptyset(&none);
    if (sigprocmask(SIG_SETMASK, &none, nullptr) != 0) return false;
    for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
    // Only the descriptors it was handed (0 to 3) and, until exec, the
    // Landlock rules.
    int ruleset = -1;
    if (c.scratch->Ruleset() >= 0) {
        ruleset = 4;
        if (dup3(c.scratch->Ruleset(), ruleset, O_CLOEXEC) != ruleset) return false;
    }
    if (syscall(SYS_close_range, 5u, ~0u, 0u) != 0) return false;
    if (chdir(c.scratch->Path().c_str()) != 0) return false;
    const rlimit cpu{c.cpuSeconds, c.cpuSeconds + 1};
    const rlimit memory{c.memoryBytes, c.memoryBytes};
    const rlimit fileSize{16 << 20, 16 << 20};
    const rlimit files{32, 32};
    const rlimit none0{0, 0};
    if (setrlimit(RLIMIT_CPU, &cpu) != 0 || setrlimit(RLIMIT_FSIZE, &fileSize) != 0 ||
        setrlimit(RLIMIT_NOFILE, &files) != 0 || setrlimit(RLIMIT_CORE, &none0) != 0)
        return false;
    if (c.limitAddressSpace && setrlimit(RLIMIT_AS, &memory) != 0) return false;
    if (*c.user) {
        const SandboxUser& u = **c.user;
        const uid_t server = getuid();
        if (setgroups(0, nullptr) != 0 || setgid(u.gid) != 0 || setuid(u.uid) != 0) return false;
        // A server that is not root keeps its rights over the switch: they
        // go, here and at exec, so that the switch cannot be undone.
        if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0) return false;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct noRights[2]{};
        if (syscall(SYS_capset, &header, noRights) != 0) return false;
        if (setuid(0) == 0 || setuid(server) == 0) return false;
    }
    // After the switch, which clears it: killed when the server goes, also
    // when the server went before this line.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != c.parent) return false;
    // After the switch: one process, itself, counted against its user.
    const rlimit oneProcess{1, 1};
    if (setrlimit(RLIMIT_NPROC, &oneProcess) != 0) return false;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    if (ruleset >= 0 && syscall(SYS_landlock_restrict_self, ruleset, 0) != 0) return false;
    if (c.filter->empty()) return false;
    sock_fprog program{static_cast<unsigned short>(c.filter->size()),
                       const_cast<sock_filter*>(c.filter->data())};
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace gw::scores
