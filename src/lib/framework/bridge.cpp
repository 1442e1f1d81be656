/*
 * Connects page scripts to native commands. bridge_init_script fills a JavaScript template with
 * the invoke key, the message-handler name and the window label. The script posts JSON records
 * carrying that key, and handle_message accepts only those whose key matches. route then sends a
 * "plugin:facility|command" call to the named plug-in after an access check, and any other command
 * to the application's dispatcher. Answers go back through the Responder, and encode_reply shapes
 * a result as the {ok, payload} object that the script parses.
 */
#include "framework/bridge.hpp"

namespace morquil::framework {

namespace {

// Same time whatever the first differing byte, so the key cannot be guessed byte by byte.
bool same_key(std::string_view a, std::string_view b) {
    // Only a length mismatch ends early; equal-length keys are compared over every byte by ORing
    // their differences.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Installs a frozen, non-configurable bridge object once per window. Calls made before the native
// handler exists are queued and flushed by a 50 ms timer, and each invoke registers two one-shot
// callbacks under random 32-bit ids not already in use. A reply with ok true runs the success
// callback and drops the error one; any other parsed reply does the reverse, and a non-string
// reply leaves both registered.
constexpr std::string_view kScript = R"JS((function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__HOST_BRIDGE__')) return;
  const KEY = @KEY@;
  const HANDLER = @HANDLER@;
  const LABEL = @LABEL@;
  // Taken before any page script runs, so a later change to these globals cannot see the key.
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const getRandomValues = window.crypto.getRandomValues.bind(window.crypto);
  const freeze = Object.freeze;
  const callbacks = new Map();
  const queue = [];
  let post = null;
  let timer = null;

  function transport() {
    if (post) return post;
    const handlers = window.webkit && window.webkit.messageHandlers;
    const handler = handlers && handlers[HANDLER];
    if (handler && typeof handler.postMessage === 'function') {
      const postMessage = handler.postMessage;
      post = (text) => postMessage.call(handler, text);
    }
    return post;
  }

  function transformCallback(fn, once) {
    const id = new Uint32Array(1);
    do { getRandomValues(id); } while (callbacks.has(id[0]));
    callbacks.set(id[0], { fn: typeof fn === 'function' ? fn : () => {}, once: once === true });
    return id[0];
  }

  function unregisterCallback(id) { callbacks.delete(id); }

  function runCallback(id, data) {
    const entry = callbacks.get(id);
    if (!entry) {
      console.warn('[Morquil] No callback ' + id + ' for this answer: the page was reloaded while a command ran.');
      return;
    }
    if (entry.once) callbacks.delete(id);
    entry.fn(data);
  }

  function send(record) {
    const text = stringify({ key: KEY, cmd: record.cmd, callback: record.callback, error: record.error,
                             payload: record.payload, options: record.options });
    post(text).then((reply) => {
      if (typeof reply !== 'string') return;  // dropped by the host: never answered
      let answer;
      try { answer = parse(reply); } catch (_) { return; }
      if (answer.ok === true) { unregisterCallback(record.error); runCallback(record.callback, answer.payload); }
      else { unregisterCallback(record.callback); runCallback(record.error, answer.payload); }
    }, (failure) => {
      unregisterCallback(record.callback);
      runCallback(record.error, String((failure && failure.message) || failure));
    });
  }

  function flush() {
    if (!transport()) return;
    clearInterval(timer);
    timer = null;
    while (queue.length) send(queue.shift());
  }

  function sendIpcMessage(record) {
    if (transport() && !queue.length) { send(record); return; }
    queue.push(record);
    if (timer === null) timer = setInterval(flush, 50);
  }

  function invoke(cmd, args, options) {
    return new Promise((resolve, reject) => {
      const callback = transformCallback((r) => resolve(r), true);
      const error = transformCallback((e) => reject(e), true);
      sendIpcMessage({ cmd: String(cmd), callback, error, payload: args === undefined ? {} : args,
                       options: options === undefined ? null : options });
    });
  }

  function convertFileSrc(filePath, protocol) {
    return (protocol || 'asset') + '://localhost/' + encodeURIComponent(String(filePath));
  }

  const metadata = freeze({
    currentWindow: freeze({ label: LABEL }),
    currentWebview: freeze({ windowLabel: LABEL, label: LABEL }),
  });

  const bridge = {};
  for (const [name, value] of [['invoke', invoke], ['transformCallback', transformCallback],
                               ['runCallback', runCallback], ['unregisterCallback', unregisterCallback],
                               ['metadata', metadata], ['convertFileSrc', convertFileSrc]]) {
    Object.defineProperty(bridge, name, { value, writable: false, configurable: false, enumerable: true });
  }
  Object.defineProperty(window, '__HOST_BRIDGE__', {
    value: freeze(bridge), writable: false, configurable: false, enumerable: false });

  // The dialog facility: alert becomes the native message box and returns at once.
  // confirm stays the web view's own, which the host answers with a native question.
  window.alert = function alert(message) {
    invoke('plugin:dialog|message', { message: arguments.length ? String(message) : '' }).catch(() => {});
  };
})();
)JS";

void replace_all(std::string& text, std::string_view token, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains the token is
    // not expanded again.
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}

}  // namespace

std::string encode_reply(const Result<nlohmann::json>& answer) {
    nlohmann::json reply = nlohmann::json::object();
    reply["ok"] = answer.has_value();
    // A failure becomes ok false with its message as the payload, e.g.
    // {"ok":false,"payload":"Command x not found"}.
    reply["payload"] = answer.has_value() ? answer.value() : nlohmann::json(answer.error().message);
    // Invalid UTF-8 in a message must not make the reply itself fail.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string bridge_init_script(std::string_view invoke_key, std::string_view handler_name,
                               std::string_view window_label) {
    std::string script(kScript);
    // JSON string literals are valid script literals: no value is spliced into the script as code.
    replace_all(script, "@KEY@", nlohmann::json(std::string(invoke_key)).dump());
    replace_all(script, "@HANDLER@", nlohmann::json(std::string(handler_name)).dump());
    replace_all(script, "@LABEL@", nlohmann::json(std::string(window_label)).dump());
    return script;
}

Bridge::Bridge(std::string invoke_key, AccessControl acl, AppInfo app, std::vector<std::unique_ptr<Plugin>> plugins,
               AppCommandDispatcher dispatcher, AppHandle handle)
    : invoke_key_(std::move(invoke_key)),
      acl_(std::move(acl)),
      app_(std::move(app)),
      plugins_(std::move(plugins)),
      dispatcher_(std::move(dispatcher)),
      handle_(std::move(handle)) {}

// Returns false without touching the responder when the message is not a JSON object or lacks a
// matching string "key" or a string "cmd". When it returns true, the call has been routed and any
// answer goes through the responder.
bool Bridge::handle_message(std::string_view message, const CallOrigin& origin, const Responder& responder) const {
    const auto record = nlohmann::json::parse(message, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return false;
    const auto key = record.find("key");
    if (key == record.end() || !key->is_string() || !same_key(key->get_ref<const std::string&>(), invoke_key_)) {
        return false;
    }
    const auto cmd = record.find("cmd");
    if (cmd == record.end() || !cmd->is_string()) return false;

    Invocation inv;
    inv.command = cmd->get<std::string>();
    // A missing or null payload leaves inv.args at its default value.
    if (const auto payload = record.find("payload"); payload != record.end() && !payload->is_null()) {
        inv.args = *payload;
    }
    inv.responder = responder;
    inv.origin = origin;
    inv.app = handle_;
    route(std::move(inv));
    return true;
}

void Bridge::route(Invocation inv) const {
    constexpr std::string_view kPrefix = "plugin:";
    if (inv.command.starts_with(kPrefix)) {
        const std::string_view rest = std::string_view(inv.command).substr(kPrefix.size());
        const auto bar = rest.find('|');
        // "plugin:fs|read_dir" splits into facility "fs" and command "read_dir"; "plugin:fs" has
        // no bar and is rejected as not allowed.
        const std::string_view facility = bar == std::string_view::npos ? rest : rest.substr(0, bar);
        const std::string_view command = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        if (bar == std::string_view::npos || !acl_.is_allowed(facility, command, inv.origin)) {
            inv.responder.reject("Command " + inv.command + " not allowed by ACL");
            return;
        }
        for (const auto& plugin : plugins_) {
            if (plugin->name() == facility) {
                const PluginEnv env{app_, dialogs_, acl_.global_scope(facility)};
                // The responder is copied before inv is moved into the plug-in, so an exception
                // from handle can still be answered as an internal error.
                const Responder responder = inv.responder;
                try {
                    plugin->handle(command, std::move(inv), env);
                } catch (const std::exception& e) {
                    responder.reject(e.what(), ErrorCode::internal);
                }
                return;
            }
        }
        // The command passed the access check, but no registered plug-in has that facility's name.
        inv.responder.reject(not_available_message(facility, command));
        return;
    }
    const Responder responder = inv.responder;
    const std::string name = inv.command;
    bool handled = false;
    try {
        // An empty dispatcher counts as not handled, so a false result or an empty dispatcher
        // yields "not found". A throwing dispatcher is answered with its message as an internal
        // error.
        handled = dispatcher_ && dispatcher_(std::move(inv));
    } catch (const std::exception& e) {
        responder.reject(e.what(), ErrorCode::internal);
        return;
    }
    if (!handled) responder.reject("Command " + name + " not found");
}

}  // namespace morquil::framework
