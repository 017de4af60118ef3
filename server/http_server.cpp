#include "server/http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "online/protocol.h"
#include "platform/log.h"
#include "server/program_name.h"
#include "server/rate_limiter.h"

namespace gw::scores {

namespace {

std::string AddressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address == nullptr) return {};
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

bool IsAddress(const char* text) {
    unsigned char bytes[16];
    return inet_pton(AF_INET, text, bytes) == 1 || inet_pton(AF_INET6, text, bytes) == 1;
}

// A reply's body goes to the library as it is, with the bytes it holds
// counted until the library lets it go.
struct HeldBody {
    std::string bytes;
    BodyLease lease;
    std::shared_ptr<const std::string> shared;  // sent in place of `bytes` when set
    static void Free(void* self) { delete static_cast<HeldBody*>(self); }  // NOLINT: made in Queue
};

// Sends `response` (which the library then owns) with `reply`'s head.
MHD_Result QueueResponse(MHD_Connection* connection, MHD_Response* response, const Reply& reply, bool close) {
    if (response == nullptr) return MHD_NO;
    MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    for (const auto& [name, value] : reply.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    if (close) MHD_add_response_header(response, "Connection", "close");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result Queue(MHD_Connection* connection, Reply reply, bool close, BodyLease lease = {}) {
    auto held = std::make_unique<HeldBody>(
        HeldBody{std::move(reply.body), std::move(lease), std::move(reply.shared)});
    const std::string& bytes = held->shared ? *held->shared : held->bytes;
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        bytes.size(), const_cast<char*>(bytes.data()), &HeldBody::Free, held.get());
    if (response != nullptr) held.release();  // the response's now
    return QueueResponse(connection, response, reply, close);
}

// Bodies in flight have taken all the room they may, in all or from this sender.
Reply Busy() {
    Reply reply = Plain(503, "Busy: try again later\n");
    reply.headers.emplace_back("Retry-After", "10");
    return reply;
}

// Replies this large are counted in the body budget while they are sent.
constexpr std::size_t kCountedReply = 64 * 1024;
// A parted body is read this much at a time, and held while it is sent.
constexpr std::int64_t kPartBytes = 64 * 1024;

}  // namespace

// One request on its way through: its target as sent (the library hands the
// path decoded), its body, and the store's reply when it went there.
struct HttpServer::Exchange {
    Request request;
    std::string sender;  // ClientKey of the client, for the body budget
    BodyLease body;      // what its body, and then its reply's, holds
    bool seen = false;
    bool refused = false;  // answered before its body; the connection closes
    std::shared_ptr<PendingReply> pending;
};

// Per connection, for as long as it is open.
struct HttpServer::Peer {
    std::string address;  // the connection's own
    std::string target;   // of the request being read
    std::unique_ptr<Exchange> exchange;
};

struct HttpServer::Callbacks {
    static void Connection(void* self, MHD_Connection* connection, void** context,
                           MHD_ConnectionNotificationCode code) {
        auto& server = *static_cast<HttpServer*>(self);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto peer = std::make_unique<Peer>();
            const MHD_ConnectionInfo* address =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            const MHD_ConnectionInfo* fd =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            peer->address = CanonicalAddress(AddressText(address ? address->client_addr : nullptr));
            server.connections_.Opened(connection, fd ? fd->connect_fd : -1, peer->address);
            *context = peer.release();
        } else {
            server.connections_.Closed(connection);
            delete static_cast<Peer*>(*context);  // NOLINT: made by the STARTED call above
            *context = nullptr;
        }
    }

    static void* Target(void*, const char* uri, MHD_Connection* connection) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info && info->socket_context) static_cast<Peer*>(info->socket_context)->target = uri;
        return nullptr;
    }

    static void Completed(void* self, MHD_Connection* connection, void** context,
                          MHD_RequestTerminationCode) {
        if (context && *context) static_cast<Exchange*>(*context)->body.Release();
        static_cast<HttpServer*>(self)->connections_.Answered(connection);
    }

    static MHD_Result Access(void* self, MHD_Connection* connection, const char*, const char* method,
                             const char*, const char* upload, std::size_t* uploadSize, void** context) {
        auto& server = *static_cast<HttpServer*>(self);
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info == nullptr || info->socket_context == nullptr) return MHD_NO;
        Peer& peer = *static_cast<Peer*>(info->socket_context);
        if (*context == nullptr) {
            peer.exchange = std::make_unique<Exchange>();
            peer.exchange->request.method = method;
            peer.exchange->request.target = std::move(peer.target);
            *context = peer.exchange.get();
        }
        Exchange& exchange = *static_cast<Exchange*>(*context);
        if (!exchange.seen) {
            exchange.seen = true;
            return Begin(server, connection, peer, exchange);
        }
        if (exchange.refused) return MHD_YES;  // its body is drained, then it closes
        if (*uploadSize > 0) {
            std::string& body = exchange.request.body;
            const std::size_t size = *uploadSize;
            *uploadSize = 0;
            if (body.size() + size > server.limits_.maxBodyBytes) {
                exchange.refused = true;
                return Queue(connection, Plain(413, "Too large\n"), true);
            }
            // Room is taken as the body grows, never as declared, and counted
            // as the memory it takes.
            if (body.size() + size > body.capacity()) {
                const std::size_t room =
                    std::min(std::max(body.capacity() * 2, body.size() + size), server.limits_.maxBodyBytes);
                if (!exchange.body.Grow(room - exchange.body.Bytes())) {
                    exchange.refused = true;
                    return Queue(connection, Busy(), true);
                }
                body.reserve(room);
            }
            body.append(upload, size);
            return MHD_YES;
        }
        if (exchange.pending) return Deliver(server, connection, exchange, exchange.pending->Take());
        return Answer(server, connection, exchange);
    }

    // A large reply is held until sent, and a parted one holds a part:
    // counted like a body.
    static MHD_Result Deliver(HttpServer& server, MHD_Connection* connection, Exchange& exchange,
                              Reply reply) {
        exchange.body.Release();
        BodyLease lease(server.bodies_, exchange.sender);
        if (reply.parted.read) {
            if (!lease.Grow(static_cast<std::size_t>(kPartBytes))) return Queue(connection, Busy(), false);
            return QueueParted(server, connection, std::move(reply), std::move(lease));
        }
        if (reply.body.size() >= kCountedReply && !lease.Grow(reply.body.size())) reply = Busy();
        return Queue(connection, std::move(reply), false, std::move(lease));
    }

    // A parted body on its way: while its next part is read on the store's
    // threads, the connection waits, suspended.
    struct Parts {
        HttpServer& server;
        MHD_Connection* connection;
        PartedBody body;
        BodyLease lease;
        std::string part;
        std::int64_t partStart = 0;
        std::shared_ptr<PendingReply> reading;

        static void Free(void* self) { delete static_cast<Parts*>(self); }  // NOLINT: made in QueueParted
    };

    static MHD_Result QueueParted(HttpServer& server, MHD_Connection* connection, Reply reply,
                                  BodyLease lease) {
        const auto size = static_cast<std::uint64_t>(reply.parted.size);
        auto parts = std::make_unique<Parts>(
            Parts{server, connection, std::move(reply.parted), std::move(lease), {}, 0, nullptr});
        MHD_Response* response = MHD_create_response_from_callback(size, static_cast<std::size_t>(kPartBytes),
                                                                   &ReadPart, parts.get(), &Parts::Free);
        if (response != nullptr) parts.release();  // the response's now
        return QueueResponse(connection, response, reply, false);
    }

    static ssize_t ReadPart(void* self, std::uint64_t at, char* into, std::size_t room) {
        Parts& parts = *static_cast<Parts*>(self);
        const auto position = static_cast<std::int64_t>(at);
        if (parts.reading) {
            if (!parts.reading->Settled()) return 0;
            Reply read = parts.reading->Take();
            parts.reading.reset();
            // The run went meanwhile, or the store failed: the client sees
            // the connection close short of the length it was told.
            if (read.status != 200 || read.body.empty()) return MHD_CONTENT_READER_END_WITH_ERROR;
            parts.part = std::move(read.body);
            parts.partStart = position;
        }
        const std::int64_t inPart = position - parts.partStart;
        if (inPart >= 0 && inPart < static_cast<std::int64_t>(parts.part.size())) {
            const std::size_t n = std::min(room, parts.part.size() - static_cast<std::size_t>(inPart));
            std::memcpy(into, parts.part.data() + inPart, n);
            return static_cast<ssize_t>(n);
        }
        parts.part.clear();
        const std::int64_t count = std::min(kPartBytes, parts.body.size - position);
        MHD_Connection* connection = parts.connection;
        parts.reading = std::make_shared<PendingReply>(parts.server.store_.DeadlineFromNow(),
                                                       [connection] { MHD_resume_connection(connection); });
        MHD_suspend_connection(connection);
        auto read = [body = parts.body, position, count](StoreDeadline) {
            return GuardedStoreWork([&] {
                std::optional<std::string> part = body.read(position, count);
                return part ? Plain(200, std::move(*part)) : Plain(404, "Gone\n");
            });
        };
        if (!parts.server.store_.Submit(parts.reading, std::move(read))) parts.reading->Settle(TryLater());
        return 0;
    }

    static MHD_Result Begin(HttpServer& server, MHD_Connection* connection, Peer& peer, Exchange& exchange) {
        const HttpLimits& limits = server.limits_;
        Request& request = exchange.request;
        const MHD_ConnectionInfo* size =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
        if (size != nullptr && size->header_size > limits.maxHeaderBytes) {
            exchange.refused = true;
            if (request.target.size() + request.method.size() + 11 > limits.maxHeaderBytes)
                return Queue(connection, Plain(414, "URI too long\n"), true);
            return Queue(connection, Plain(431, "Request header fields too large\n"), true);
        }
        request.clientAddress = peer.address;
        if (IsTrustedProxy(limits.trustedProxy, peer.address)) {
            const char* forwarded = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "X-Real-IP");
            if (forwarded != nullptr && IsAddress(forwarded))
                request.clientAddress = CanonicalAddress(forwarded);
        }
        exchange.sender = ClientKey(request.clientAddress);
        exchange.body = BodyLease(server.bodies_, exchange.sender);
        if (request.method != "POST") return MHD_YES;
        // Only the script takes a body, and only a bounded one.
        if (request.target.substr(0, request.target.find('?')) != protocol::kScriptPath) {
            exchange.refused = true;
            Reply reply = Plain(405, "Method not allowed\n");
            reply.headers.emplace_back("Allow", "GET, HEAD");
            return Queue(connection, reply, true);
        }
        const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
        if (length != nullptr) {
            char* end = nullptr;
            const unsigned long long declared = std::strtoull(length, &end, 10);
            if (end == length || *end != '\0' || declared > limits.maxBodyBytes) {
                exchange.refused = true;
                return Queue(connection, Plain(413, "Too large\n"), true);
            }
        }
        return MHD_YES;
    }

    static MHD_Result Answer(HttpServer& server, MHD_Connection* connection, Exchange& exchange) {
        Routed routed = server.routes_.Route(std::move(exchange.request));
        if (routed.reply) return Deliver(server, connection, exchange, std::move(*routed.reply));
        exchange.pending = std::make_shared<PendingReply>(
            server.store_.DeadlineFromNow(), [connection] { MHD_resume_connection(connection); });
        MHD_suspend_connection(connection);
        if (!server.store_.Submit(exchange.pending, std::move(routed.storeWork)))
            exchange.pending->Settle(TryLater());
        return MHD_YES;
    }
};

HttpServer::HttpServer(Routes& routes, HttpLimits limits)
    : routes_(routes),
      limits_(std::move(limits)),
      connections_({limits_.connectionsPerAddress, limits_.requestTimeout, limits_.trustedProxy}),
      bodies_(limits_.bodyBytes, limits_.bodyBytesPerSender),
      store_(limits_.store) {}

HttpServer::~HttpServer() {
    store_.Stop();
    if (listener_ >= 0) close(listener_);
}

int HttpServer::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
    const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // Only SO_REUSEADDR: SO_REUSEPORT would let a second server quietly
    // share the port instead of failing to start.
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (found->ai_family == AF_INET6) {
        const int no = 0;
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        close(fd);
        return -1;
    }
    listener_ = fd;
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

bool HttpServer::Run() {
    {
        const std::lock_guard lock(mutex_);
        if (stopRequested_) return true;
    }
    if (listener_ < 0) return false;
    // The pool holds the request line and headers, read in place, and then
    // the answer's headers: a little more than the headers' limit.
    const std::size_t pool = limits_.maxHeaderBytes + 4096;
    MHD_Daemon* daemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_TURBO, 0, nullptr, nullptr,
        &Callbacks::Access, this, MHD_OPTION_LISTEN_SOCKET, listener_, MHD_OPTION_THREAD_POOL_SIZE,
        static_cast<unsigned>(limits_.threads), MHD_OPTION_CONNECTION_MEMORY_LIMIT, pool,
        MHD_OPTION_CONNECTION_MEMORY_INCREMENT, std::size_t{1024}, MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(limits_.connections), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(limits_.idleTimeout.count()), MHD_OPTION_NOTIFY_CONNECTION,
        &Callbacks::Connection, this, MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::Target, this,
        MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::Completed, this, MHD_OPTION_END);
    if (daemon == nullptr) {
        LogLineAs(kProgramName, "cannot start the HTTP server");
        return false;
    }
    {
        std::unique_lock lock(mutex_);
        stopped_.wait(lock, [this] { return stopRequested_; });
    }
    // Every waiting request gets its answer (503) before the library may
    // drop it; one that arrives meanwhile gets the same at once. No
    // MHD_quiesce_daemon: with a thread pool on epoll it races the workers
    // for the listening socket, and the library aborts when it loses
    // (about one stop in 170 here).
    store_.Stop();
    MHD_stop_daemon(daemon);
    return true;
}

void HttpServer::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    stopped_.notify_all();
}

}  // namespace gw::scores
