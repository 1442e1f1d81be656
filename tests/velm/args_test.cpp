/*
 * Tests read_velm_args: which key a refusal names, the exact message and error code, and the ways
 * body may be given.
 */
#include <gtest/gtest.h>

#include "velm/args.hpp"

namespace morquil::velm {
namespace {

using nlohmann::json;

// Keys are checked in the order sessionId, ruta, method, body, and the first failure is the one
// reported. The rows with two faults show this.
TEST(Args, RefusalsComeInTheOrderOfTheKeys) {
    // A null args value is reported exactly like an empty object, as a missing sessionId. A
    // missing key yields the "missing required key" text, while a present key of the wrong type
    // carries the JSON library's type_error text after the same prefix.
    const struct {
        const char* name;
        json args;
        const char* message;
    } rows[] = {
        {"nothing", json::object(),
         "invalid args `sessionId` for command `velm_request`: command velm_request missing required key sessionId"},
        {"not an object", json(nullptr),
         "invalid args `sessionId` for command `velm_request`: command velm_request missing required key sessionId"},
        {"ruta missing too", {{"method", "GET"}},
         "invalid args `sessionId` for command `velm_request`: command velm_request missing required key sessionId"},
        {"ruta missing", {{"sessionId", "s"}, {"method", "GET"}},
         "invalid args `ruta` for command `velm_request`: command velm_request missing required key ruta"},
        {"method missing", {{"sessionId", "s"}, {"ruta", "/"}},
         "invalid args `method` for command `velm_request`: command velm_request missing required key method"},
        {"sessionId a number", {{"sessionId", 5}, {"ruta", 1}},
         "invalid args `sessionId` for command `velm_request`: [json.exception.type_error.302] type must be string, but is number"},
        {"ruta null", {{"sessionId", ""}, {"ruta", nullptr}, {"method", "GET"}},
         "invalid args `ruta` for command `velm_request`: [json.exception.type_error.302] type must be string, but is null"},
        {"method an array", {{"sessionId", "s"}, {"ruta", "/"}, {"method", json::array()}},
         "invalid args `method` for command `velm_request`: [json.exception.type_error.302] type must be string, but is array"},
        {"body a number", {{"sessionId", "s"}, {"ruta", "/"}, {"method", "POST"}, {"body", 3}},
         "invalid args `body` for command `velm_request`: [json.exception.type_error.302] type must be string, but is number"},
        {"body an object", {{"sessionId", "s"}, {"ruta", "/"}, {"method", "POST"}, {"body", json::object()}},
         "invalid args `body` for command `velm_request`: [json.exception.type_error.302] type must be string, but is object"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = read_velm_args(row.args);
        ASSERT_FALSE(read);
        // Each message starts with a prefix naming the failing key and the command velm_request.
        EXPECT_EQ(read.error().message, row.message);
        // Every refusal carries code invalid_argument, whether the key is missing or has the wrong
        // type.
        EXPECT_EQ(read.error().code, ErrorCode::invalid_argument);
    }
}

// body is the only optional key: absent or null both give no value, while an empty string is kept
// as a present, empty body.
TEST(Args, BodyMayBeAbsentNullOrText) {
    const json base = {{"sessionId", ""}, {"ruta", "/x"}, {"method", "POST"}};
    json with_null = base;
    with_null["body"] = nullptr;
    json with_text = base;
    with_text["body"] = "a=1&b=%C3%A9";
    json with_empty = base;
    with_empty["body"] = "";

    const auto absent = read_velm_args(base);
    ASSERT_TRUE(absent);
    // An empty sessionId is accepted; only its type is checked.
    EXPECT_EQ(absent->sessionId, "");
    EXPECT_EQ(absent->ruta, "/x");
    EXPECT_EQ(absent->method, "POST");
    EXPECT_FALSE(absent->body);
    EXPECT_FALSE(read_velm_args(with_null)->body);
    // The body text comes back as given, percent escapes untouched.
    EXPECT_EQ(read_velm_args(with_text)->body, "a=1&b=%C3%A9");
    EXPECT_EQ(read_velm_args(with_empty)->body, "");
}

}  // namespace
}  // namespace morquil::velm
