/*
 * Reads a record file again and again until the caller's condition holds or time runs out.
 */
#include "tests/x11/support/WaitForTargetRecord.h"

#include <thread>

namespace x11test {

pxtarget::TargetRecord WaitForTargetRecord(
    const std::filesystem::path& file,
    const std::function<bool(const pxtarget::TargetRecord&)>& done,
    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const pxtarget::TargetRecord record = std::filesystem::exists(file)
                                                  ? pxtarget::ReadTargetRecord(file)
                                                  : pxtarget::TargetRecord{};
        // The condition comes first, so even a zero timeout reads once. The last record is
        // returned either way, so the caller must test it again.
        if (done(record) || std::chrono::steady_clock::now() >= deadline) {
            return record;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace x11test
