/*
 * Drives the bridge end to end: each test builds an App with the dispatch handler, the fs and
 * dialog plugins and a fake dialog service, sends JSON call records carrying the invoke key as if
 * from the main window's page, and waits on a responder for the answer. The tests pin which
 * records are dropped unanswered, which calls are refused with plain strings, and how dialogs, app
 * queries, file scopes, the injected script and the reply encoding behave.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>

#include "app/dispatch.hpp"
#include "config/app_context.hpp"
#include "framework/bridge.hpp"
#include "framework/builder.hpp"

using namespace morquil;
using framework::CallOrigin;
using nlohmann::json;

namespace {

// Records each message box and answers at once with answer, so a test can change the button
// reported back and inspect what was shown.
class FakeDialogs final : public framework::Dialogs {
public:
    std::vector<framework::MessageBox> shown;
    std::string answer = "Ok";

protected:
    void show_message_impl(framework::MessageBox box, framework::MessageAnswer done) override {
        shown.push_back(box);
        done(answer);
    }
};

// One call's answer, waited for with a time limit.
struct Answer {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::pair<bool, json>> value;
    // The responder stores {true, value} on success or {false, message} on error, then wakes wait.
    framework::Responder responder() {
        return framework::Responder([this](Result<json> r) {
            const std::lock_guard lock(mutex);
            value = r ? std::pair{true, r.value()} : std::pair{false, json(r.error().message)};
            changed.notify_all();
        });
    }
    // Waits up to ten seconds; an empty result means no answer came, which call reports as a
    // failure.
    std::optional<std::pair<bool, json>> wait() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [this] { return value.has_value(); });
        return value;
    }
};

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        auto builder = framework::Builder::create();
        key = builder->invoke_key();
        EXPECT_TRUE(builder->manage(std::make_shared<int>(7)));
        builder->invoke_handler(app::dispatch_app_command);
        builder->plugin(framework::make_fs_plugin());
        builder->plugin(framework::make_dialog_plugin());
        auto ctx = config::build_app_context(assets::PageAssetStore(std::span<const assets::AssetEntry>{}));
        app = framework::App::build(std::move(*builder), std::move(*ctx), 2);
        // Dialogs go to the fake, so message calls open no real window and their boxes can be
        // inspected.
        app->bridge().set_dialogs(&dialogs);
    }

    std::string message(const std::string& cmd, json payload = json::object(), std::optional<std::string> with_key = {}) {
        json m = {{"cmd", cmd}, {"callback", 1}, {"error", 2}, {"payload", payload}, {"options", nullptr}};
        // The record carries the builder's invoke key unless a test passes another to see the call
        // dropped.
        m["key"] = with_key.value_or(key);
        return m.dump();
    }

    // Sends a call from the page of the window "main" and returns {resolved, value}.
    std::pair<bool, json> call(const std::string& cmd, json payload = json::object()) {
        Answer answer;
        // handle_message returns true when it accepted the record and will answer through the
        // responder.
        EXPECT_TRUE(app->bridge().handle_message(message(cmd, payload), kMain, answer.responder()));
        auto got = answer.wait();
        EXPECT_TRUE(got.has_value()) << cmd << " was not answered";
        return got.value_or(std::pair{false, json()});
    }

    const CallOrigin kMain{true, "main"};
    std::string key;
    FakeDialogs dialogs;
    std::unique_ptr<framework::App> app;
};

}  // namespace

TEST_F(BridgeTest, RefusalsArePlainStrings) {
    struct Row {
        const char* cmd;
        const char* message;
    };
    // Names are matched byte for byte: a change of case or a space makes an unknown command, while
    // any plugin: name outside the table, even an unknown facility, is refused by the ACL.
    constexpr Row rows[] = {
        {"Velm_request", "Command Velm_request not found"},
        {"velm_request ", "Command velm_request  not found"},
        {" velm_request", "Command  velm_request not found"},
        {"VELM_REQUEST", "Command VELM_REQUEST not found"},
        {"", "Command  not found"},
        {"plugin:window|close", "Command plugin:window|close not allowed by ACL"},
        {"plugin:window|set_position", "Command plugin:window|set_position not allowed by ACL"},
        {"plugin:fs|write_text_file", "Command plugin:fs|write_text_file not allowed by ACL"},
        {"plugin:fs|scope-app-index-x", "Command plugin:fs|scope-app-index-x not allowed by ACL"},
        {"plugin:nothing", "Command plugin:nothing not allowed by ACL"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cmd);
        const auto [ok, value] = call(row.cmd);
        EXPECT_FALSE(ok);
        EXPECT_EQ(value, json(row.message));
    }
}

TEST_F(BridgeTest, AppQueries) {
    EXPECT_EQ(call("plugin:app|name"), (std::pair{true, json("Morquil")}));
    EXPECT_EQ(call("plugin:app|version"), (std::pair{true, json("2.0.0")}));
    EXPECT_EQ(call("plugin:app|identifier"), (std::pair{true, json("com.brelwyn.morquil")}));
}

TEST_F(BridgeTest, DialogMessageUsesTheProductNameAsTitle) {
    EXPECT_EQ(call("plugin:dialog|message", {{"message", "Guardado"}}), (std::pair{true, json("Ok")}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Morquil");
    EXPECT_EQ(dialogs.shown[0].message, "Guardado");
    EXPECT_EQ(dialogs.shown[0].buttons, framework::MessageButtons::ok);

    dialogs.answer = "No";
    EXPECT_EQ(call("plugin:dialog|message", {{"message", "¿Seguro?"}, {"title", "T"}, {"buttons", "YesNo"}}),
              (std::pair{true, json("No")}));
    EXPECT_EQ(dialogs.shown[1].title, "T");
    EXPECT_EQ(dialogs.shown[1].buttons, framework::MessageButtons::yes_no);

    // Without a message the call is refused and no box is shown: the count stays at two.
    const auto [ok, value] = call("plugin:dialog|message", {{"title", "sin mensaje"}});
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(BridgeTest, AllowedButNotCarriedOutAnswersAClearError) {
    for (const char* cmd : {"plugin:dialog|open", "plugin:menu|new", "plugin:window|title", "plugin:fs|read_text_file_lines_next"}) {
        SCOPED_TRACE(cmd);
        const auto [ok, value] = call(cmd);
        EXPECT_FALSE(ok);
        // Each refusal must contain the command's name.
        EXPECT_NE(value.get<std::string>().find(std::string(cmd)), std::string::npos);
    }
}

TEST_F(BridgeTest, FileReadsAreOutsideTheEmptyScope) {
    for (const char* cmd : {"plugin:fs|read_text_file", "plugin:fs|read_file", "plugin:fs|exists", "plugin:fs|mkdir"}) {
        SCOPED_TRACE(cmd);
        // The fs scope allows nothing, so even a path under the app identifier's folder is refused
        // with the Spanish out-of-scope message.
        const auto [ok, value] = call(cmd, {{"path", "/home/user/.local/share/com.brelwyn.morquil/x"}});
        EXPECT_FALSE(ok);
        EXPECT_NE(value.get<std::string>().find("fuera del ámbito"), std::string::npos);
    }
}

TEST_F(BridgeTest, CallsWithoutTheKeyAreDropped) {
    Answer answer;
    // Each record here is dropped: a wrong key, the key with a trailing space, no key, text that
    // is not JSON, and JSON that is not an object. handle_message returns false and the responder
    // is never called.
    EXPECT_FALSE(app->bridge().handle_message(message("plugin:app|name", json::object(), "x"), kMain, answer.responder()));
    EXPECT_FALSE(app->bridge().handle_message(message("plugin:app|name", json::object(), key + " "), kMain, answer.responder()));
    json no_key = {{"cmd", "plugin:app|name"}, {"payload", json::object()}};
    EXPECT_FALSE(app->bridge().handle_message(no_key.dump(), kMain, answer.responder()));
    EXPECT_FALSE(app->bridge().handle_message("not json", kMain, answer.responder()));
    EXPECT_FALSE(app->bridge().handle_message("[1]", kMain, answer.responder()));
    EXPECT_FALSE(answer.value.has_value());
}

TEST_F(BridgeTest, PagesElsewhereAreRefusedByTheAcl) {
    Answer answer;
    // The key is right, so the record is accepted, but a page that is not local is refused by the
    // ACL with a plain string.
    ASSERT_TRUE(app->bridge().handle_message(message("plugin:app|name"), CallOrigin{false, "main"}, answer.responder()));
    const auto got = answer.wait();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->second, json("Command plugin:app|name not allowed by ACL"));
}

TEST(BridgeScript, KeyAndNamesAreJsonLiterals) {
    const std::string script = framework::bridge_init_script("ab\"c</script>", "morquil_ipc", "main");
    // The key is written as a JSON string literal, so its quote is escaped, and both placeholders
    // are replaced.
    EXPECT_NE(script.find(R"(const KEY = "ab\"c</script>";)"), std::string::npos);
    EXPECT_EQ(script.find("@KEY@"), std::string::npos);
    EXPECT_EQ(script.find("@HANDLER@"), std::string::npos);
    // The key lives in the closure only: declared once, used once, in the record handed to the transport.
    std::size_t uses = 0;
    // Counting KEY finds two: the declaration and the single use in the record handed to the
    // transport.
    for (auto at = script.find("KEY"); at != std::string::npos; at = script.find("KEY", at + 1)) ++uses;
    EXPECT_EQ(uses, 2u);
    EXPECT_NE(script.find("stringify({ key: KEY,"), std::string::npos);
}

TEST(BridgeReply, EncodesValuesAndMessages) {
    EXPECT_EQ(json::parse(framework::encode_reply(Result<json>(json("x\"</script>\u2028")))),
              (json{{"ok", true}, {"payload", "x\"</script>\u2028"}}));
    const auto refused = framework::encode_reply(Result<json>(make_error(ErrorCode::refused, "Command x not found")));
    EXPECT_EQ(json::parse(refused), (json{{"ok", false}, {"payload", "Command x not found"}}));
    const auto broken = framework::encode_reply(Result<json>(make_error(ErrorCode::internal, "bad \xFF byte")));
    // The invalid byte 0xFF becomes U+FFFD, encoded EF BF BD, so the reply stays valid UTF-8.
    EXPECT_EQ(json::parse(broken)["payload"], json("bad \xEF\xBF\xBD byte"));
}
