#pragma once
// HttpResponse: the outcome of one request, given to its completion on the main thread.
#include <string>

#include "engine/platform/HttpRequest.h"

namespace eng {

class HttpResponse {
public:
    HttpResponse() = default;
    HttpResponse(HttpRequest request, int statusCode, std::string body, std::string error);

    /// The request as it was sent, with its tag.
    const HttpRequest& getRequest() const { return request_; }
    const std::string& getTag() const { return request_.getTag(); }

    /// The HTTP status of a complete response (after redirects), or 0 when there
    /// was none: refused URL, connection failure, time-out, body over the cap,
    /// cancelled transfer. A 404 or 500 is a response, with its status and body.
    int getStatusCode() const { return statusCode_; }

    /// The response body bytes (may contain zeros); empty when the status is 0.
    const std::string& getBody() const { return body_; }

    /// Why there is no response; empty when the status is above 0.
    const std::string& getError() const { return error_; }

    /// A response arrived with status 200..299.
    bool succeeded() const { return statusCode_ >= 200 && statusCode_ < 300; }

private:
    HttpRequest request_;
    int statusCode_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace eng
