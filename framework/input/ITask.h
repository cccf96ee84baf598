// A task run once per frame with the frame's elapsed time. The input service
// is one: the main loop runs its device update through TaskRun. The plain task
// does nothing when started, exited or run.
#pragma once

namespace Osk {

class ITask {
public:
    virtual ~ITask() = default;
    virtual void TaskStart() {}
    virtual void TaskExit() {}
    virtual void TaskRun(float elapsedSeconds) {}
    // Two ways to end a task, each an operation a task may override; the
    // plain task sets the finished flag in both.
    virtual void SetFinished() { finished_ = true; }
    virtual void Finish() { finished_ = true; }

    bool IsFinished() const { return finished_; }

private:
    bool finished_ = true;  // a task is finished until something runs it
};

}  // namespace Osk
