#pragma once
// TempContent: a throw-away content directory for one test, removed when the test ends.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace services_test {

class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("quagmora-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    std::string dir() const { return m_dir.string(); }
    // Writes content/<relative> (folders made as needed) and returns its full path.
    std::string Write(const std::string& relative, const std::string& text) const {
        const auto path = m_dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }

private:
    std::filesystem::path m_dir;
};

}  // namespace services_test
