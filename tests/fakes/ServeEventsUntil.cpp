/*
 * Alternates short rounds of Qt events with the condition, which is tested before the clock, so
 * one that already holds succeeds whatever the timeout.
 */
#include "tests/fakes/ServeEventsUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool ServeEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}
