// The engine's HTTP client over the browser's fetch, against tests/web/http_check_server.py.
// Prints one "RESULT {json}" line per request and "ALLDONE" at the end; run_http_check.mjs
// drives it in headless Chromium and judges the lines.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "engine/HttpClient.h"

namespace {

// True only while frame() is handing out completions. Each result line prints it, so a completion
// run from anywhere else can be told apart.
bool inFrame = false;
// Requests made through ask() that have not reported yet. report() prints the closing line when it
// falls to 0.
int outstanding = 0;

// Returns the page's "base" query parameter in memory from _malloc, with one byte more for the
// closing zero. The caller has to free it.
EM_JS(char*, vg_check_base, (), {
    var value = new URLSearchParams(location.search).get("base") || "";
    var bytes = lengthBytesUTF8(value) + 1;
    var text = _malloc(bytes);
    stringToUTF8(value, text, bytes);
    return text;
});

// Quotes the text for JSON, escaping quotes and backslashes and dropping control characters, so a
// line break in a body cannot split a result line. The unsigned type matters: as negative chars,
// UTF-8 bytes would fall below 0x20 and be dropped too.
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c < 0x20) continue;
        out += char(c);
    }
    return out + "\"";
}

void report(const ge::HttpResponse& res, double startMs) {
    // A body over 64 bytes is printed as empty to keep the line short, while "bytes" still gives
    // its real size.
    std::string body = res.body.size() <= 64 ? res.body : "";
    std::printf(
        "RESULT {\"tag\":%s,\"ok\":%s,\"status\":%ld,\"bytes\":%zu,\"body\":%s,"
        "\"error\":%s,\"ms\":%.0f,\"onFrame\":%s}\n",
        jsonText(res.tag).c_str(), res.succeeded ? "true" : "false", res.status, res.body.size(),
        jsonText(body).c_str(), jsonText(res.error).c_str(), emscripten_get_now() - startMs,
        inFrame ? "true" : "false");
    if (--outstanding == 0)
        std::printf("ALLDONE {\"pending\":%zu}\n",
                    ge::HttpClient::getInstance()->getPendingCount());
}

// The cap and the timeout belong to the shared client and not to the request, so they are set anew
// right before each send.
void ask(const std::string& tag, const std::string& url, size_t cap, float timeout,
         bool post = false) {
    ge::HttpClient* client = ge::HttpClient::getInstance();
    client->setMaxBodyBytes(cap);
    client->setTotalTimeout(timeout);
    ge::HttpRequest request;
    request.url = url;
    request.tag = tag;
    if (post) {
        request.method = ge::HttpRequest::Method::POST;
        request.body = "a=1&b=2";
        // A header with a line break in its name stands between two well-formed ones, so one
        // request covers both kinds.
        request.headers = {"Content-Type: application/x-www-form-urlencoded",
                           "X-Bad\r\nX-Smuggled: y", "X-Fine: ok"};
    }
    double start = emscripten_get_now();
    // Counted before the send, so the count is already right whenever the completion runs.
    ++outstanding;
    // The start time is captured by value, since ask() has returned long before the answer comes.
    request.onComplete = [start](const ge::HttpResponse& res) { report(res, start); };
    client->send(std::move(request));
}

void frame() {
    inFrame = true;
    ge::HttpClient::getInstance()->dispatchCompletions();
    inFrame = false;
}

}  // namespace

int main() {
    char* text = vg_check_base();
    // Copies the text into the string, after which the JavaScript side's buffer can be freed.
    std::string base = text;
    std::free(text);
    ge::HttpClient* client = ge::HttpClient::getInstance();
    // Dropped by shutdown: its completion must never run.
    ge::HttpRequest dropped;
    dropped.url = base + "/slow";
    dropped.onComplete = [](const ge::HttpResponse&) {
        std::printf("RESULT {\"tag\":\"dropped\"}\n");
    };
    // Sent without ask(), so it is not counted and the closing line does not wait for it. The
    // requests below then use the same client after its shutdown.
    client->send(std::move(dropped));
    client->shutdown();

    ask("ok", base + "/ok", 1000, 5);
    ask("post", base + "/echo", 1000, 5, true);
    ask("status404", base + "/missing", 1000, 5);
    ask("declared-big", base + "/big", 1000, 5);
    ask("streamed-big", base + "/stream", 100000, 10);
    ask("slow", base + "/slow", 1000, 1);
    ask("to-file", base + "/to-file", 1000, 5);
    ask("to-data", base + "/to-data", 1000, 5);
    ask("to-http", base + "/to-ok", 1000, 5);
    ask("no-cors", base + "/no-cors", 1000, 5);
    ask("refused", "http://127.0.0.1:9/x", 1000, 5);
    ask("ftp", "ftp://127.0.0.1/x", 1000, 5);
    // A rate of 0 lets the browser's animation frames drive frame(), and false lets main return
    // normally. Completions are handed out from those frames.
    emscripten_set_main_loop(frame, 0, false);
}
