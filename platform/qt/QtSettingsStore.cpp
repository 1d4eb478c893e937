// The settings file on Linux, in Qt's ini form, by default
// $XDG_CONFIG_HOME/pixhound/pixhound.ini (else under ~/.config). A save waits
// a short while for the lock that other pixhound sessions take, then writes a
// new file and renames it over the old one: a reader sees the whole old file or
// the whole new one. A file that cannot be opened reads as unreadable, not as
// empty; a file not in the ini form is replaced by the next save.
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "os/Utf8Path.h"
#include "platform/SettingsStoreFactory.h"

namespace platform {
namespace {

// How long a save waits for another writer to give up the file's lock; a
// save by another session takes a few milliseconds.
constexpr std::chrono::milliseconds kLockWait{1500};

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The settings in Qt's ini form; a save writes a new file and renames it over
// the old one.
class QtSettingsStore : public SettingsStore {
public:
    explicit QtSettingsStore(std::string file) : m_file(std::move(file)) {}

    std::string FileName() const override { return m_file; }

    SettingsRead Read(const std::string& section) override {
        SettingsRead read;
        const QString file = FromUtf8(m_file);
        if (!QFile::exists(file)) return read;
        // QSettings reads a file it cannot open as an empty one.
        QFile probe(file);
        if (!probe.open(QIODevice::ReadOnly)) {
            read.outcome = SettingsRead::Outcome::Unreadable;
            return read;
        }
        probe.close();
        QSettings settings(file, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError) {
            read.outcome = SettingsRead::Outcome::Unreadable;
            return read;
        }
        read.outcome = SettingsRead::Outcome::Read;
        settings.beginGroup(FromUtf8(section));
        for (const QString& key : settings.childKeys()) {
            const QVariant value = settings.value(key);
            // A value written by hand with commas and no quotes reads as a list.
            const QString text = value.typeId() == QMetaType::QStringList
                                     ? value.toStringList().join(QLatin1Char(','))
                                     : value.toString();
            read.values[ToUtf8(key)] = ToUtf8(text);
        }
        return read;
    }

    // Deliberate: the file's lock, the one other pixhound sessions' Qt
    // settings take, is waited for only so long. QSettings waits for it
    // without end, and a lock that is never given up (another user's stale
    // file, a folder of that name) held the closing dialog for ever. Under
    // the lock the new file is made in a folder of its own beside the old
    // one, whose lock nobody else knows, then renamed over the old file.
    SettingsWrite Write(const std::string& section, const SettingsValues& values) override {
        const std::filesystem::path path = os::PathFromUtf8(m_file);
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return SettingsWrite::Failed;
        QLockFile lock(FromUtf8(m_file) + QStringLiteral(".lock"));
        if (!lock.tryLock(kLockWait)) {
            return lock.error() == QLockFile::LockFailedError ? SettingsWrite::Locked
                                                              : SettingsWrite::Failed;
        }
        const QTemporaryDir scratch(FromUtf8(m_file) + QStringLiteral(".XXXXXX"));
        if (!scratch.isValid()) return SettingsWrite::Failed;
        const QString made = scratch.filePath(QStringLiteral("pixhound.ini"));
        {
            const QSettings old(FromUtf8(m_file), QSettings::IniFormat);
            QSettings settings(made, QSettings::IniFormat);
            // A file that is not in the ini form is replaced, not merged.
            if (old.status() == QSettings::NoError) {
                for (const QString& key : old.allKeys()) settings.setValue(key, old.value(key));
            }
            settings.beginGroup(FromUtf8(section));
            settings.remove(QString());
            for (const auto& [key, value] : values) {
                settings.setValue(FromUtf8(key), FromUtf8(value));
            }
            settings.endGroup();
            settings.sync();
            if (settings.status() != QSettings::NoError) return SettingsWrite::Failed;
        }
        std::filesystem::rename(os::PathFromUtf8(ToUtf8(made)), path, error);
        return error ? SettingsWrite::Failed : SettingsWrite::Written;
    }

private:
    std::string m_file;
};

}  // namespace

std::string DefaultSettingsFile() {
    std::filesystem::path folder;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty or relative XDG_CONFIG_HOME is to be ignored.
    if (configHome != nullptr && configHome[0] == '/') {
        folder = configHome;
    } else if (home != nullptr && home[0] != '\0') {
        folder = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return os::Utf8FromPath(folder / "pixhound" / "pixhound.ini");
}

std::unique_ptr<SettingsStore> CreateSettingsStore(const std::string& file) {
    return std::make_unique<QtSettingsStore>(file);
}

}  // namespace platform
