#include "tests/server/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace gw::scores::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gw-scores-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string WriteSecretFile(const TempDir& dir) {
    const std::string path = dir.File("secret");
    std::random_device random;
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 32; ++i) out.put(static_cast<char>(random() & 0xFF));
    out.close();
    chmod(path.c_str(), 0600);
    return path;
}

}  // namespace gw::scores::test
