/*
 * Builds a response by moving the request, body and error text into it.
 */
#include "engine/platform/HttpResponse.h"

namespace eng {

HttpResponse::HttpResponse(HttpRequest request, int statusCode, std::string body, std::string error)
    : request_(std::move(request)), statusCode_(statusCode), body_(std::move(body)), error_(std::move(error)) {}

}  // namespace eng
