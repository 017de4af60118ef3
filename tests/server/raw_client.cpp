/*
 * Speaks to the test server over a bare TCP socket, so a test controls each byte sent and sees
 * when the server closes. The constructor connects, Send writes, and the public reads all loop
 * over ReadSome, which adds to one buffer. That buffer is never emptied, so each read returns
 * everything since the connection opened. StatusOf and BodyOf then take such a text apart.
 */
#include "tests/server/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace gw::scores::test {

RawConnection::RawConnection(int port, const std::string& from) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    // The local port stays 0, so the system picks a free one; only the source address is chosen,
    // which lets a test appear as several clients.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(fd_);
        // Marks the connection as not open and keeps the destructor from closing the descriptor a
        // second time.
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
        // a closed connection into an error; otherwise SIGPIPE would end the test program.
        const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool RawConnection::ReadSome(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Must come before poll, which takes a negative timeout as waiting without end.
    if (closed_ || left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[16384];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    // 0 is an orderly close and a negative result an error such as a reset; both count as closed.
    // A timeout returns earlier and leaves closed_ false.
    if (n <= 0) {
        closed_ = true;
        return false;
    }
    received_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

std::string RawConnection::ReadUntil(const std::string& text, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // An empty text would be found at once, so it is tested apart and means reading until the
    // close or the deadline.
    while ((text.empty() || received_.find(text) == std::string::npos) && ReadSome(deadline)) {
    }
    return received_;
}

std::string RawConnection::ReadAll(std::chrono::milliseconds wait) {
    return ReadUntil({}, wait);
}

std::string RawConnection::ReadAnswer(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::size_t head = std::string::npos;
    while ((head = received_.find("\r\n\r\n")) == std::string::npos && ReadSome(deadline)) {
    }
    if (head == std::string::npos) return received_;
    std::size_t length = 0;
    // Taken only from the head, so the same words in a body do not count. The 18 characters
    // skipped are the line break, the name, the colon and the space. Without the header the length
    // stays 0.
    if (const std::size_t at = received_.find("\r\nContent-Length: "); at != std::string::npos && at < head)
        length = std::strtoul(received_.c_str() + at + 18, nullptr, 10);
    // The 4 is the blank line's \r\n\r\n: a head of 80 bytes and a body of 10 make 94 bytes to
    // wait for.
    while (received_.size() < head + 4 + length && ReadSome(deadline)) {
    }
    return received_;
}

int StatusOf(const std::string& answer) {
    // The shortest useful start is 12 characters, as in HTTP/1.1 200.
    if (answer.size() < 12 || answer.compare(0, 5, "HTTP/") != 0) return 0;
    return std::atoi(answer.c_str() + answer.find(' ') + 1);
}

std::string BodyOf(const std::string& answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

}  // namespace gw::scores::test
