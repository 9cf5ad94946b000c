#pragma once
// Runs the host binary headless and collects what it printed and dumped.
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace tq::test {

struct HostRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output, line by line
    std::string dir;                 // the run's own folder (writable dir, script, dumps)

    /// Lines that start with `prefix`.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;
};

/// Runs torquella with `--headless --assets <Resources, or $TQ_E2E_RESOURCES> --writable-dir <fresh dir>`,
/// the given script and extra arguments; "DIR" in an argument is replaced by
/// the run's own folder (for --dump-tree and --screenshot files).
HostRun runHost(const std::string& script, const std::vector<std::string>& args,
                const std::string& writableDir = "");

/// Reads a scene dump; an empty document when the file is missing.
rapidjson::Document readDump(const std::string& path);

/// Depth-first search of a dump for the first node with the field equal to value.
const rapidjson::Value* findNode(const rapidjson::Value& node, const char* field, const std::string& value);

}  // namespace tq::test
