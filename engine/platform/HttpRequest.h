#pragma once
// HttpRequest: what to send, as plain data. It is copied to the worker thread
// and handed back inside the response, so it holds no callback and no engine
// object (HttpClient::send takes the completion separately).
#include <string>
#include <vector>

namespace eng {

class HttpRequest {
public:
    enum class Method { Get, Post };

    HttpRequest() = default;
    HttpRequest(Method method, std::string url, std::string tag = {});

    Method getMethod() const { return method_; }
    void setMethod(Method method) { method_ = method; }
    /// "GET" or "POST".
    const char* getMethodName() const;

    /// Only http:// and https:// URLs are fetched; anything else fails without a request.
    const std::string& getUrl() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }

    /// Whole header lines, e.g. "Content-Type: application/json", sent as given.
    /// A line holding a carriage return or line feed makes the request fail unsent.
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }

    /// Bytes sent with a POST (may be empty); ignored for GET.
    const std::string& getBody() const { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }

    /// The caller's name for the request, returned with its response.
    const std::string& getTag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

private:
    Method method_ = Method::Get;
    std::string url_;
    std::vector<std::string> headers_;
    std::string body_;
    std::string tag_;
};

}  // namespace eng
