#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/time/Routine.h"

namespace engine {

class Engine;

/// Settings of one GET.
struct HttpOptions {
  /// A PEM file of certificate authorities to trust instead of the system's (tests use their own).
  std::string caBundle;
  /// Bodies longer than this fail with HttpError::TooLarge.
  std::size_t maxBytes = 4 * 1024 * 1024;
  /// Whole-transfer limit in seconds (connection included).
  double timeoutSeconds = 20.0;
};

enum class HttpError {
  None,      ///< a 2xx answer
  Refused,   ///< the address was not an https address; nothing was sent
  Network,   ///< no answer: resolution, connection, TLS or certificate failure, bad redirect
  Timeout,   ///< the time-out passed
  TooLarge,  ///< the body exceeded maxBytes
  Http,      ///< the server answered with a status other than 2xx
};

/// What a GET produced.
struct HttpResponse {
  HttpError error = HttpError::None;
  /// The HTTP status (0 when no answer arrived).
  long status = 0;
  std::string body;
  /// A readable reason when error != None.
  std::string errorText;

  /// A 2xx answer.
  [[nodiscard]] bool ok() const { return error == HttpError::None; }
  /// No answer from the server (refused, network, time-out or size cap).
  [[nodiscard]] bool isNetworkError() const { return error != HttpError::None && error != HttpError::Http; }
  /// The server answered with an error status.
  [[nodiscard]] bool isHttpError() const { return error == HttpError::Http; }
};

/// A GET running on a worker thread. Routines wait on it with `co_await WaitFor(op)`; it completes
/// on the main thread at the end of a frame (in headless runs, the end of the frame it was made in,
/// so runs repeat exactly). Without a running engine, Wait() completes it.
class HttpGetOperation : public AsyncOperation {
 public:
  ~HttpGetOperation() override;
  HttpGetOperation(const HttpGetOperation&) = delete;
  HttpGetOperation& operator=(const HttpGetOperation&) = delete;

  /// The requested address.
  [[nodiscard]] const std::string& url() const { return url_; }
  /// The result; meaningful once isDone().
  [[nodiscard]] const HttpResponse& response() const { return response_; }
  /// The transfer finished on its thread (the main thread has not necessarily taken it yet).
  [[nodiscard]] bool finished() const;
  /// Blocks until the transfer ends and completes the operation (main thread).
  void Wait();

  /// Transfer state shared with the worker thread (defined in Http.cpp).
  struct Shared;
  /// Made by Http::Get.
  explicit HttpGetOperation(std::string url);

 private:
  friend class Http;
  friend class HttpService;
  void Finish();  // main thread: join and take the result

  std::string url_;
  HttpResponse response_;
  std::shared_ptr<Shared> shared_;
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

/// HTTPS GET of one document. Only https addresses are fetched (plain http, file and every other
/// scheme are refused and logged); certificates are verified; redirects are followed to https
/// addresses only.
class Http {
 public:
  /// Starts the GET; the operation is already done when the address was refused.
  [[nodiscard]] static std::shared_ptr<HttpGetOperation> Get(std::string_view url, const HttpOptions& options = {});
  /// Whether Get would fetch this address (https with a host).
  [[nodiscard]] static bool IsAllowedUrl(std::string_view url);
};

namespace net {
/// Adds the service that completes transfers at Engine::Phase::EndOfFrame. Get calls it on first
/// use when the running engine has none; calling it at start-up is cheaper and safer.
void Install(Engine& engine);
}  // namespace net

}  // namespace engine
