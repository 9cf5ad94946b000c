#pragma once
// Helpers shared by every test suite.
#include <string>

namespace tq::test {

/// A fresh, empty directory under the system's temporary folder.
std::string makeTempDir(const std::string& stem);

/// Full path of a file under tests/data.
std::string dataPath(const std::string& name);

}  // namespace tq::test
