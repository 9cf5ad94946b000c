/*
 * Builds a request by moving the caller's strings into it and gives the method's name for log
 * lines.
 */
#include "engine/platform/HttpRequest.h"

namespace eng {

HttpRequest::HttpRequest(Method method, std::string url, std::string tag)
    : method_(method), url_(std::move(url)), tag_(std::move(tag)) {}

const char* HttpRequest::getMethodName() const { return method_ == Method::Post ? "POST" : "GET"; }

}  // namespace eng
