#pragma once
// Starts a job on the one link worker as soon as it is free: the worker runs
// one job at a time, and a write or a password check the user asked for must
// not be lost because a refresh was on the line. Tries again every few
// milliseconds, while the receiver lives.
#include "link/RoadRunner.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <functional>

namespace qv {

inline constexpr int kLinkWorkerRetryMs = 20;

template <typename Result>
void StartOnLinkWorker(RoadRunner& runner, QObject* receiver, std::function<Result()> job,
                       std::function<void(Result)> done) {
    QPointer<QObject> alive(receiver);
    auto guarded = [alive, done](Result result) {
        if (alive) done(std::move(result));
    };
    if (runner.Start<Result>(job, guarded, false)) return;
    QTimer::singleShot(kLinkWorkerRetryMs, receiver, [&runner, receiver, job, done] {
        StartOnLinkWorker<Result>(runner, receiver, job, done);
    });
}

} // namespace qv
