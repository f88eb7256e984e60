/*
 * Downloads documents over https without blocking the frame. Http::Get checks the address and
 * starts one thread per transfer; the thread runs libcurl and writes only to a shared state block.
 * HttpService keeps the running operations and, at the end of a frame, joins finished threads,
 * moves their results into the operations and completes them on the main thread. The `done` flag
 * is set after the result is written, which is what lets the main thread read it without a lock.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Log.h"

namespace engine {

/// Transfer state shared with the worker thread; the thread touches nothing else.
struct HttpGetOperation::Shared {
  std::atomic<bool> done{false};
  // Polled by the progress callback, so a cancelled transfer stops at curl's next callback, not at
  // once.
  std::atomic<bool> cancel{false};
  HttpResponse result;  // written by the worker before `done`, read by the main thread after
};

struct HttpGetOperation::Worker {
  std::thread thread;
};

namespace {

struct UrlParts {
  bool valid = false;
  std::string scheme;
  std::string host;
};

// Splits the address with curl's own parser, the library that later fetches it, so both read it
// the same way. `valid` means only that it parsed; callers check scheme and host themselves.
UrlParts Parse(std::string_view url) {
  UrlParts out;
  CURLU* h = curl_url();
  if (!h) return out;
  // A string_view need not end in a zero byte, which curl requires.
  const std::string text(url);
  if (curl_url_set(h, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(h, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) out.scheme = scheme;
    if (curl_url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) out.host = host;
    curl_free(scheme);
    curl_free(host);
    out.valid = true;
  }
  curl_url_cleanup(h);
  return out;
}

void GlobalInit() {
  // Get calls this before it starts a thread, so curl's global setup does not run beside a
  // transfer.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  HttpGetOperation::Shared* shared;
  std::size_t maxBytes;
  bool tooLarge = false;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // With a limit of 100 and 90 bytes held, a chunk of 20 is refused whole. Curl then reports only
  // a write error, so the flag records the real cause.
  if (t->shared->result.body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->shared->result.body.append(data, n);
  return n;
}

// A nonzero return makes curl abort the transfer.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->shared->cancel.load() ? 1 : 0;
}

// Runs on the worker thread and reports every failure through `error` and `errorText` in the
// shared result.
void Perform(const std::shared_ptr<HttpGetOperation::Shared>& shared, const std::string& url, const HttpOptions& o) {
  HttpResponse& r = shared->result;
  CURL* c = curl_easy_init();
  if (!c) {
    r.error = HttpError::Network;
    r.errorText = "cannot start a transfer";
    return;
  }
  Transfer t{shared.get(), o.maxBytes};
  char errbuf[CURL_ERROR_SIZE] = {};
  // At least 1 ms, because curl reads 0 as no limit: 0.0004 seconds would otherwise be cut to 0.
  const long timeoutMs = std::max(1L, static_cast<long>(o.timeoutSeconds * 1000.0));
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are held to https as well; the check in Get sees only the first address.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for timeouts, which does not work in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!o.caBundle.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, o.caBundle.c_str());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Stops early when the server announces a size over the limit; OnData counts the bytes that
  // really arrive, for when no size is given.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // Curl calls the progress function only when this is 0, and cancelling depends on it.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "qor");
  const CURLcode rc = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(c);

  // The buffer may stay empty even on failure, so the general text for the code stands in.
  const std::string detail = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
  // Tested first, since a transfer stopped by OnData would otherwise pass for a network error. The
  // partial body is dropped.
  if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    r.error = HttpError::TooLarge;
    r.errorText = "the document is larger than " + std::to_string(o.maxBytes) + " bytes";
    r.body.clear();
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    r.error = HttpError::Timeout;
    r.errorText = "timed out: " + detail;
  } else if (rc != CURLE_OK) {
    r.error = HttpError::Network;
    // A cancelled transfer counts as a Network error and differs only in its text.
    r.errorText = shared->cancel ? "cancelled" : detail;
  } else if (r.status < 200 || r.status >= 300) {
    // The body is kept, so a caller can still read the server's error page.
    r.error = HttpError::Http;
    r.errorText = "HTTP error " + std::to_string(r.status);
  }
}

}  // namespace

/// Completes transfers on the main thread at the end of each frame.
class HttpService {
 public:
  explicit HttpService(bool joinEachFrame) : joinEachFrame_(joinEachFrame) {}
  ~HttpService() {
    // All are told to stop before any is joined, so the transfers wind down together rather than
    // one after another.
    for (auto& op : pending_) op->shared_->cancel = true;
    for (auto& op : pending_) op->Finish();
  }
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  void Track(std::shared_ptr<HttpGetOperation> op) { pending_.push_back(std::move(op)); }

  // With joinEachFrame_ (headless runs) it blocks until every tracked transfer ends, so a result
  // arrives in the frame that asked for it; otherwise unfinished ones stay for a later frame.
  void EndOfFrame() {
    std::vector<std::shared_ptr<HttpGetOperation>> still;
    for (auto& op : pending_) {
      if (joinEachFrame_ || op->finished()) op->Finish();
      else still.push_back(op);
    }
    pending_.swap(still);
  }

 private:
  bool joinEachFrame_;
  std::vector<std::shared_ptr<HttpGetOperation>> pending_;
};

namespace net {
void Install(Engine& engine) {
  // Get calls this each time, so a second call must not add another service or hook.
  if (engine.GetService<HttpService>()) return;
  HttpService& s = engine.AddService(std::make_unique<HttpService>(engine.config().headless));
  engine.AddHook(Engine::Phase::EndOfFrame, [&s] { s.EndOfFrame(); }, 100);
}
}  // namespace net

HttpGetOperation::HttpGetOperation(std::string url)
    : url_(std::move(url)), shared_(std::make_shared<Shared>()), worker_(std::make_unique<Worker>()) {}

HttpGetOperation::~HttpGetOperation() {
  shared_->cancel = true;
  // Destroying a thread that is still joinable would end the program.
  if (worker_->thread.joinable()) worker_->thread.join();
}

bool HttpGetOperation::finished() const { return shared_->done.load(); }

// Blocks if the worker is still running. The join comes before the result is moved, so the worker
// no longer writes to it; later calls do nothing.
void HttpGetOperation::Finish() {
  if (isDone()) return;
  if (worker_->thread.joinable()) worker_->thread.join();
  response_ = std::move(shared_->result);
  Complete();
}

void HttpGetOperation::Wait() { Finish(); }

bool Http::IsAllowedUrl(std::string_view url) {
  const UrlParts p = Parse(url);
  return p.valid && p.scheme == "https" && !p.host.empty();
}

std::shared_ptr<HttpGetOperation> Http::Get(std::string_view url, const HttpOptions& options) {
  GlobalInit();
  auto op = std::make_shared<HttpGetOperation>(std::string(url));
  const UrlParts p = Parse(url);
  if (!p.valid || p.scheme != "https" || p.host.empty()) {
    // The address itself is not logged: it may carry a path or query the user should not see.
    const std::string why = !p.valid ? "not a valid address"
                            : p.scheme != "https" ? "scheme \"" + p.scheme + "\" is not allowed, only https is"
                                                  : "no host";
    Log::Errorf("HTTP GET refused: {}", why);
    // A refused address gives an operation that is already complete, so callers handle it like any
    // other failure. No thread starts.
    op->response_.error = HttpError::Refused;
    op->response_.errorText = "refused: " + why;
    op->shared_->done = true;
    op->Complete();
    return op;
  }
  std::shared_ptr<HttpGetOperation::Shared> shared = op->shared_;
  // The thread holds the shared state and copies of its inputs, not the operation: `url` may be
  // gone by then, and the operation's destructor joins this very thread.
  op->worker_->thread = std::thread([shared, u = std::string(url), options] {
    Perform(shared, u, options);
    shared->done = true;
  });
  // Without an engine nothing tracks the operation, and it completes when Wait is called.
  if (Engine* engine = Engine::Current()) {
    net::Install(*engine);
    engine->GetService<HttpService>()->Track(op);
  }
  return op;
}

}  // namespace engine
