/*
 * Rereads a record file through PumpUntil until it parses and satisfies the caller's predicate.
 */
#include "tests/win32/TargetRecordWait.h"

#include "tests/win32/PumpUntil.h"

namespace win32test {

std::optional<pxtarget::TargetRecord> WaitForRecord(
    const std::filesystem::path& file,
    const std::function<bool(const pxtarget::TargetRecord&)>& done) {
    std::optional<pxtarget::TargetRecord> read;
    const bool held = PumpUntil([&] {
        try {
            read = pxtarget::ReadTargetRecord(file);
        } catch (const pxtarget::TargetRecordError&) {
            return false;  // not written yet
        }
        return done(*read);
    });
    // After a time-out `read` may still hold a record that `done` refused, hence the check.
    return held ? read : std::nullopt;
}

}  // namespace win32test
