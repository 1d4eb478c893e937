#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What pixhound-target was asked to show and where to record.
struct TargetOptions {
    struct Picture {
        QString file;
        // Where its top-left corner goes in the window; random when absent.
        std::optional<QPoint> position;
    };

    std::vector<Picture> pictures;
    QSize windowSize{640, 480};
    std::optional<QPoint> windowPosition;
    QString recordFile;  // empty: stdout
    bool moveOnClick = false;
    std::uint32_t seed = 0;
};

// Reads the command line. On bad input, nullopt with `error` naming the
// problem; --help prints the usage and exits.
std::optional<TargetOptions> ParseTargetOptions(const QStringList& arguments, QString& error);
