/*
 * Builds one shell command from a script and arguments, runs it to its end and keeps what it
 * printed; the dump helpers then read the JSON files the run left behind. Each runHost call makes
 * its own folder for the script, the stderr text and whatever files the arguments place under
 * "DIR". A test checks the status first, then filters the printed lines or hands a path under that
 * folder to readDump and searches the result with findNode. The node findNode returns points into
 * the document it was given, so that document must outlive it.
 */
#include "HostRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TestEnv.h"

namespace tq::test {

std::vector<std::string> HostRun::linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

namespace {
std::string quote(const std::string& s) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

HostRun runHost(const std::string& script, const std::vector<std::string>& args, const std::string& writableDir) {
    HostRun run;
    run.dir = makeTempDir("e2e");
    const std::string scriptPath = run.dir + "/input.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the host is started.
    std::ofstream(scriptPath) << script;
    // A build without generated resources (the sanitizer build) borrows another build's.
    const char* resources = std::getenv("TQ_E2E_RESOURCES");
    std::string cmd = quote(std::string(TQ_BIN_DIR) + "/torquella") + " --headless --assets " +
                      quote(resources && *resources ? resources : TQ_RESOURCES_DIR) + " --writable-dir " +
                      quote(writableDir.empty() ? run.dir + "/state" : writableDir) + " --script " +
                      quote(scriptPath) +
                      // Tests never reach outside the machine: the feed request is refused at once.
                      " --backend http://127.0.0.1:1";
    // Each argument is a copy because the folder is written into it; only its first "DIR" is
    // replaced.
    for (std::string a : args) {
        // "DIR" in an argument stands for the run's own folder.
        if (size_t at = a.find("DIR"); at != std::string::npos) a.replace(at, 3, run.dir);
        cmd += " " + quote(a);
    }
    cmd += " 2>" + quote(run.dir + "/stderr.txt");
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    std::string pending;
    while (fgets(buf, sizeof buf, pipe)) {
        pending += buf;
        // fgets hands over at most 4095 characters, so a longer line comes in pieces and is stored
        // only once its newline arrives.
        if (!pending.empty() && pending.back() == '\n') {
            pending.pop_back();
            run.lines.push_back(pending);
            pending.clear();
        }
    }
    if (!pending.empty()) run.lines.push_back(pending);
    int status = pclose(pipe);
    // Anything but a normal exit becomes -1, the value that also stays when popen fails.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

rapidjson::Document readDump(const std::string& path) {
    rapidjson::Document doc;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    doc.Parse(text.str().c_str());
    // A missing file reads as empty text, which is a parse error too; the empty object lets
    // findNode and member checks answer "not found".
    if (doc.HasParseError()) doc.SetObject();
    return doc;
}

const rapidjson::Value* findNode(const rapidjson::Value& node, const char* field, const std::string& value) {
    if (!node.IsObject()) return nullptr;
    auto it = node.FindMember(field);
    if (it != node.MemberEnd() && it->value.IsString() && value == it->value.GetString()) return &node;
    auto children = node.FindMember("children");
    if (children != node.MemberEnd() && children->value.IsArray()) {
        for (const auto& child : children->value.GetArray())
            if (const rapidjson::Value* hit = findNode(child, field, value)) return hit;
    }
    return nullptr;
}

}  // namespace tq::test
