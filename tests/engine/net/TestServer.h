/*
 * Wraps child processes and loopback sockets so that tests can talk to a real server. TlsServer's
 * constructor makes a certificate with Run, picks a port with FreePort, launches the server with
 * Spawn and polls CanConnect until it answers. Callers check ready() before sending requests; the
 * destructor stops the child and reaps it.
 */
#pragma once
// A local TLS server for the HTTP tests: `openssl s_server -HTTP` on 127.0.0.1 serving canned
// responses from a temporary folder, with a certificate made at test time. Bounded by timeout(1).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

// Returns the child's pid at once, or -1 if fork fails; the caller has to reap the child with
// waitpid.
inline pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(127);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only if execvp failed. _exit skips the exit handlers and stream buffers inherited
    // from the test process, which must run only in the parent.
    _exit(127);
  }
  return pid;
}

// Blocks until the command ends; -1 stands for an end without an exit code, such as by a signal.
inline int Run(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  const pid_t pid = Spawn(args, cwd);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A listening socket on 127.0.0.1 with a free port; it never answers (for time-outs).
struct Listener {
  int fd = -1;
  int port = 0;
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one, which getsockname reads back below.
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 8);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { close(fd); }
  // A copy would close the same descriptor twice.
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
};

inline int FreePort() {
  Listener l;
  return l.port;
}

inline bool CanConnect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

class TlsServer {
 public:
  explicit TlsServer(const std::filesystem::path& dir) : dir_(dir) {
    std::filesystem::create_directories(dir_);
    ready_ = Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem", "-out", "cert.pem",
                  "-days", "1", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"},
                 dir_) == 0;
    if (!ready_) return;
    port_ = FreePort();
    pid_ = Spawn({"timeout", "120", "openssl", "s_server", "-quiet", "-accept", "127.0.0.1:" + std::to_string(port_),
                  "-cert", "cert.pem", "-key", "key.pem", "-HTTP"},
                 dir_);
    // Until here the flag meant that the certificate was made; from now on it means that the port
    // answers. 100 tries of 50 ms give about five seconds.
    ready_ = false;
    for (int i = 0; i < 100 && !ready_; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ready_ = CanConnect(port_);
    }
  }
  ~TlsServer() {
    if (pid_ > 0) {
      // The pid is that of timeout, which passes the signal on to openssl.
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  /// Serves `name` as this complete HTTP response.
  void Serve(const std::string& name, int status, const std::string& reason, const std::string& body,
             const std::string& extraHeaders = "") {
    std::ofstream out(dir_ / name, std::ios::binary);
    // The server sends the file as it is, so status line and headers are part of it. Each extra
    // header must bring its own line end, as the next one closes the header block.
    out << "HTTP/1.0 " << status << " " << reason << "\r\nContent-Type: text/plain\r\nContent-Length: " << body.size()
        << "\r\nConnection: close\r\n" << extraHeaders << "\r\n" << body;
  }

  [[nodiscard]] bool ready() const { return ready_; }
  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string Url(const std::string& name) const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + name;
  }
  [[nodiscard]] std::string ca() const { return (dir_ / "cert.pem").string(); }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  bool ready_ = false;
};

}  // namespace nettest
