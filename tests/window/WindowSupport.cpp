/*
 * Runs a piece of game play in a forked process, changes the game's window, and compares two scene
 * dumps as JSON trees. The child's text travels through a temp file and its exit status says
 * whether to believe it, so the parent's own game state stays untouched. The comparison walks both
 * trees side by side from the root, collecting differences in one Comparer that prints up to its
 * limit and goes on counting after it.
 */
#include "tests/window/WindowSupport.h"

#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Director.h"

namespace window_test {

std::string inChild(const std::function<std::string()>& play, bool& ok) {
    // mkstemp fills in the X's, so the array must be writable; the file it creates is then
    // reopened by name on both sides of the fork.
    char path[] = "/tmp/vg_window_XXXXXX";
    const int fd = mkstemp(path);
    ok = false;
    if (fd < 0) return "";
    close(fd);
    // Output still buffered here would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string text = play();
        std::ofstream out(path, std::ios::binary);
        out << text;
        // Closed by hand because _exit runs no destructors, and so that a failed write shows in
        // the exit status.
        out.close();
        // No exit handlers: the child shares the parent's test run.
        _exit(text.empty() || !out ? 1 : 0);
    }
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    // A child killed by a signal has not exited normally, so a crash counts as a failure just like
    // exit status 1.
    ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return text.str();
}

void turnTo(const Window& window) {
    ge::Director::getInstance()->setWindow(ge::Size(float(window.width), float(window.height)),
                                           window.insets);
}

namespace {

struct Comparer {
    float tolerance;
    int limit;
    std::ostringstream out;
    int found = 0;

    void note(const std::string& path, const std::string& what) {
        // Counts even when it no longer prints: with a limit of 12 and 15 differences, found ends
        // at 15 and the caller reports 3 more.
        if (found++ < limit) out << path << ": " << what << "\n";
    }

    void number(const std::string& path, const char* key, const rapidjson::Value& e,
                const rapidjson::Value& a) {
        const double x = e.GetDouble(), y = a.GetDouble();
        // The allowance grows slightly with the value, to absorb float rounding: at x = 1000 and a
        // tolerance of 0.05 it is 0.06.
        if (std::fabs(x - y) > tolerance + 1e-5 * std::fabs(x))
            note(path, std::string(key) + " " + std::to_string(x) + " vs " + std::to_string(y));
    }

    void pair(const std::string& path, const char* key, const rapidjson::Value& e,
              const rapidjson::Value& a) {
        for (auto it = e[key].MemberBegin(); it != e[key].MemberEnd(); ++it) {
            const std::string field = std::string(key) + "." + it->name.GetString();
            number(path, field.c_str(), it->value, a[key][it->name]);
        }
    }

    void node(const std::string& parent, const rapidjson::Value& e, const rapidjson::Value& a) {
        const std::string path =
            parent + "/" + e["name"].GetString() + "(" + e["type"].GetString() + ")";
        for (const char* key : {"name", "type"}) {
            if (std::string(e[key].GetString()) != a[key].GetString()) {
                note(path, std::string(key) + " differs: " + a[key].GetString());
                // A different name or type means the trees no longer line up here, so comparing
                // further down would only add noise.
                return;
            }
        }
        if (e["visible"].GetBool() != a["visible"].GetBool()) note(path, "visibility differs");
        if (e["opacity"].GetInt() != a["opacity"].GetInt())
            note(path, "opacity " + std::to_string(e["opacity"].GetInt()) + " vs " +
                           std::to_string(a["opacity"].GetInt()));
        const std::string pe = e.HasMember("picture") ? e["picture"].GetString() : "";
        const std::string pa = a.HasMember("picture") ? a["picture"].GetString() : "";
        if (pe != pa) note(path, "picture " + pe + " vs " + pa);
        pair(path, "position", e, a);
        pair(path, "box", e, a);
        const auto& ce = e["children"].GetArray();
        const auto& ca = a["children"].GetArray();
        if (ce.Size() != ca.Size()) {
            note(path,
                 "children " + std::to_string(ce.Size()) + " vs " + std::to_string(ca.Size()));
            // Children are matched by index; with unequal counts one extra node would shift all
            // those after it.
            return;
        }
        for (rapidjson::SizeType i = 0; i < ce.Size(); ++i) node(path, ce[i], ca[i]);
    }
};

}  // namespace

std::string dumpDifferences(const std::string& expected, const std::string& actual, float tolerance,
                            int limit) {
    rapidjson::Document e, a;
    e.Parse(expected.c_str());
    a.Parse(actual.c_str());
    if (e.HasParseError() || a.HasParseError() || !e.IsObject() || !a.IsObject())
        return "a dump is not a scene\n";
    Comparer compare{tolerance, limit, {}, 0};
    compare.node("", e, a);
    if (compare.found > limit)
        compare.out << "... " << compare.found - limit << " more differences\n";
    return compare.out.str();
}

}  // namespace window_test
