#include "server/http_server.h"

#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "platform/log.h"
#include "server/program_name.h"

namespace gw::scores {

HttpServer::HttpServer(Routes& routes) : routes_(routes) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply = routes_.Handle(request.target, request.remote_addr);
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        response.set_content(reply.body, reply.contentType);
    });
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "GET" || request.method == "HEAD")
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 404;
        response.set_content("Not found\n", "text/plain; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    });
    // No stack traces or messages for the client; one line for the operator.
    server_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                LogLineAs(kProgramName, "a request failed: %s", e.what());
            } catch (...) {
                LogLineAs(kProgramName, "a request failed");
            }
            response.status = 500;
            response.set_content("Server error\n", "text/plain; charset=utf-8");
        });
    server_.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
    server_.set_payload_max_length(4096);
    // Answers are one small write each; waiting to fill a packet only delays them.
    server_.set_tcp_nodelay(true);
    server_.set_read_timeout(5);
    server_.set_write_timeout(5);
    // Only SO_REUSEADDR: the library's SO_REUSEPORT would let a second
    // server quietly share the port instead of failing to start. The
    // socket is kept for Bind.
    server_.set_socket_options([this](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listener_ = sock;
    });
}

int HttpServer::Bind(const std::string& host, int port) {
    int bound = -1;
    if (port == 0)
        bound = server_.bind_to_any_port(host);
    else if (server_.bind_to_port(host, port))
        bound = port;
    // The library listens with a queue of 5: in a burst of players the rest
    // would wait a whole second for their connection to be tried again.
    if (bound > 0 && listener_ >= 0) listen(listener_, SOMAXCONN);
    return bound;
}

bool HttpServer::Run() {
    entered_ = true;
    const bool served = stopRequested_ || server_.listen_after_bind();
    finished_ = true;
    return served;
}

void HttpServer::Stop() {
    stopRequested_ = true;
    if (!entered_) return;
    while (!server_.is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
}

}  // namespace gw::scores
