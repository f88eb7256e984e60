/*
 * Runs Http::Get end to end against a local TLS server and checks how each outcome is reported: a
 * body, a status error, a network failure, an oversized body, a time-out or a refusal. The server
 * and its temporary folder are static, so the suite starts one process and writes the canned
 * responses once. Most tests go through Fetch, which blocks until the operation is done. The last
 * two start a Fetcher routine instead and step the frame loop to see when it resumes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"
#include "tests/engine/net/TestServer.h"

namespace {

using engine::Http;
using engine::HttpError;
using engine::HttpOptions;

class HttpGet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp overwrites the X's in place, so this has to be a writable array, not a pointer to a
    // literal.
    char tmpl[] = "/tmp/qor-http-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    server = std::make_unique<nettest::TlsServer>(dir);
    server->Serve("ok.txt", 200, "OK", "hello from the test server");
    server->Serve("missing.txt", 404, "Not Found", "no such page");
    server->Serve("broken.txt", 500, "Internal Server Error", "oops");
    server->Serve("big.txt", 200, "OK", std::string(64 * 1024, 'x'));
    // Points back at the same port but over plain http. The address needs the port, so the server
    // must exist before this is written.
    server->Serve("to-http.txt", 302, "Found", "", "Location: http://127.0.0.1:" + std::to_string(server->port()) + "/ok.txt\r\n");
  }
  static void TearDownTestSuite() {
    // The destructor waits for the child to end, so the server is no longer using the folder when
    // it is deleted.
    server.reset();
    std::filesystem::remove_all(dir);
  }
  void SetUp() override {
    if (!server->ready()) GTEST_SKIP() << "openssl s_server did not start";
  }
  // The test certificate is self-signed, so naming it as the authority is what lets the handshake
  // succeed.
  static HttpOptions Trusting() {
    HttpOptions o;
    o.caBundle = server->ca();
    o.timeoutSeconds = 10;
    return o;
  }
  // Waits on the calling thread without stepping a frame.
  static engine::HttpResponse Fetch(const std::string& url, const HttpOptions& o) {
    auto op = Http::Get(url, o);
    op->Wait();
    EXPECT_TRUE(op->isDone());
    return op->response();
  }

  static inline std::filesystem::path dir;
  static inline std::unique_ptr<nettest::TlsServer> server;
  engine::LogCapture log;
};

TEST_F(HttpGet, FetchesADocumentFromATrustedServer) {
  const auto r = Fetch(server->Url("ok.txt"), Trusting());
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello from the test server");
}

TEST_F(HttpGet, StatusErrorsAreToldApartFromNetworkErrors) {
  struct Case {
    const char* name;
    long status;
  };
  for (const Case c : {Case{"missing.txt", 404}, Case{"broken.txt", 500}}) {
    const auto r = Fetch(server->Url(c.name), Trusting());
    EXPECT_EQ(r.error, HttpError::Http) << c.name;
    EXPECT_TRUE(r.isHttpError());
    EXPECT_FALSE(r.isNetworkError());
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.errorText.find(std::to_string(c.status)), std::string::npos) << r.errorText;
  }
  // Nobody listening: a network error, no status.
  const int closedPort = nettest::FreePort();
  // FreePort has closed its socket again, so the connection fails before any status line could
  // arrive, hence status 0.
  const auto r = Fetch("https://127.0.0.1:" + std::to_string(closedPort) + "/ok.txt", Trusting());
  EXPECT_EQ(r.error, HttpError::Network);
  EXPECT_TRUE(r.isNetworkError());
  EXPECT_EQ(r.status, 0);
}

TEST_F(HttpGet, CertificatesAreVerified) {
  HttpOptions o;  // the system's authorities do not know the test certificate
  o.timeoutSeconds = 10;
  const auto r = Fetch(server->Url("ok.txt"), o);
  EXPECT_EQ(r.error, HttpError::Network) << r.errorText;
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpGet, BodiesOverTheCapFail) {
  HttpOptions o = Trusting();
  o.maxBytes = 1024;
  const auto r = Fetch(server->Url("big.txt"), o);
  EXPECT_EQ(r.error, HttpError::TooLarge);
  EXPECT_TRUE(r.body.empty());
  o.maxBytes = 64 * 1024;  // exactly at the cap is fine
  EXPECT_TRUE(Fetch(server->Url("big.txt"), o).ok());
}

TEST_F(HttpGet, ASilentServerTimesOut) {
  nettest::Listener silent;  // accepts the connection, never answers the handshake
  HttpOptions o = Trusting();
  // The kernel completes the TCP connection from the listen queue, so the half second runs out in
  // the TLS handshake.
  o.timeoutSeconds = 0.5;
  const auto r = Fetch("https://127.0.0.1:" + std::to_string(silent.port) + "/x", o);
  EXPECT_EQ(r.error, HttpError::Timeout) << r.errorText;
}

TEST_F(HttpGet, OnlyHttpsAddressesAreFetched) {
  nettest::Listener trap;  // a plain http request would connect here
  const std::string port = std::to_string(trap.port);
  const std::string refused[] = {"http://127.0.0.1:" + port + "/ok.txt", "file:///etc/passwd", "ftp://127.0.0.1:" + port + "/",
                                 "gopher://127.0.0.1:" + port + "/", "127.0.0.1:" + port, "", "https://", "not an address"};
  for (const std::string& url : refused) {
    // Without this, the log check could pass on the message left by the previous address.
    log.Clear();
    auto op = Http::Get(url, Trusting());
    EXPECT_TRUE(op->isDone()) << url;  // refused at once, nothing started
    EXPECT_EQ(op->response().error, HttpError::Refused) << url;
    EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error)) << url;
    EXPECT_FALSE(Http::IsAllowedUrl(url)) << url;
  }
  EXPECT_TRUE(Http::IsAllowedUrl("https://example.invalid/qornotifications/qornotifications.json"));
  // Nothing reached the trap.
  sockaddr_in a{};
  socklen_t len = sizeof a;
  // A blocking accept would hang here when all is well; non-blocking, it returns -1 at once if no
  // connection is queued.
  const int flags = fcntl(trap.fd, F_GETFL);
  fcntl(trap.fd, F_SETFL, flags | O_NONBLOCK);
  EXPECT_LT(accept(trap.fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
  // A redirect to plain http is not followed.
  const auto r = Fetch(server->Url("to-http.txt"), Trusting());
  // Reported as Network and not Http, although the server did answer with a 302.
  EXPECT_EQ(r.error, HttpError::Network) << r.errorText;
}

struct Fetcher : engine::Component {
  std::string url;
  HttpOptions options;
  // -1 means the routine has not got that far; the windowed test polls resumedAt for this.
  long requestedAt = -1, resumedAt = -1;
  engine::HttpResponse got;

  engine::Routine Run() {
    auto op = Http::Get(url, options);
    requestedAt = engine::Engine::Current()->frames();
    co_await engine::WaitFor(op);
    resumedAt = engine::Engine::Current()->frames();
    got = op->response();
  }
};

TEST_F(HttpGet, ARoutineWaitsAndResumesOnAFixedFrameInHeadlessRuns) {
  engine::testing::Runner runner;
  // The second round shows that the frame distance does not depend on how long the transfer took.
  for (int attempt = 0; attempt < 2; ++attempt) {
    engine::Object* o = engine::Object::Create("fetcher");
    Fetcher* f = o->AddComponent<Fetcher>();
    f->url = server->Url("ok.txt");
    f->options = Trusting();
    f->StartRoutine(f->Run());
    runner.Step(3);
    EXPECT_TRUE(f->got.ok()) << f->got.errorText;
    EXPECT_EQ(f->got.body, "hello from the test server");
    // Started between frames: joined at the end of the next frame, resumed in the one after, every run.
    EXPECT_EQ(f->resumedAt - f->requestedAt, 2) << attempt;
  }
}

TEST_F(HttpGet, WindowedRunsPollWithoutBlockingTheFrame) {
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.headless = false;  // no renderer is installed: only the frame loop runs
  engine::testing::Runner runner(cfg);
  engine::Object* o = engine::Object::Create("fetcher");
  Fetcher* f = o->AddComponent<Fetcher>();
  f->url = server->Url("ok.txt");
  f->options = Trusting();
  f->StartRoutine(f->Run());
  // The arrival frame depends on real time here, so the loop polls instead of counting: 1000
  // rounds of 5 ms allow at least five seconds.
  for (int i = 0; i < 1000 && f->resumedAt < 0; ++i) {
    runner.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GE(f->resumedAt, 0);
  EXPECT_TRUE(f->got.ok()) << f->got.errorText;
  EXPECT_EQ(f->got.body, "hello from the test server");
}

}  // namespace
