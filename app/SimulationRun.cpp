/*
 * Ties a run controller to the views and to the worker jobs around it. Switching on stores a
 * preparation built from the setup, which is handed to the controller at the start and again by
 * each Run job. A scan's image reaches the views only when TakeLatestDisplay puts it into the
 * reader, so Image and TakenDisplay stay null until then. The job makers return closures that
 * share ownership of the controller, so replacing m_controller in UseClock or Shutdown does not
 * pull it away from a job still waiting.
 */
#include "app/SimulationRun.h"

#include "core/services/CVorbixLib.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimDisplayImage.h"
#include "simulator/SimInputRuleCheck.h"
#include "simulator/SimStatementList.h"

#include <utility>

namespace qv {

// The views read the display image through the ladder cells' reader.
class SimulationRun::DisplayReader : public SimulationImageReader {
public:
    std::shared_ptr<const SimDisplayImage> display;

    bool GetSimDeviceValue(const std::string& device, int32_t number, int32_t& value,
                           int32_t mode) const override {
        return display && qv::GetSimDeviceValue(*display, device, number, value, mode) != 0;
    }

    bool GetPreviousScanBit(char letter, int32_t number, int32_t& value) const override {
        if (!display) return false;
        const SimDeviceImage& im = display->image;
        const SimDeviceRanges& ranges = display->ranges;
        switch (letter) {
        case 'X':
            if (!ranges.IsX(number)) return false;
            value = im.prevX[size_t(number)];
            return true;
        case 'Y':
            if (!ranges.IsX(number)) return false;
            value = im.prevY[size_t(number)];
            return true;
        case 'M':
            // A number has to pass the model's range and also lie below the cell count before it
            // indexes the array; S, T and C follow the same rule.
            if (!ranges.IsM(number) || number >= SimDeviceImage::kMCells) return false;
            value = im.prevM[size_t(number)];
            return true;
        case 'S':
            if (!ranges.IsS(number) || number >= SimDeviceImage::kSCells) return false;
            value = im.prevS[size_t(number)];
            return true;
        case 'T':
            if (!ranges.IsT(number) || number >= SimDeviceImage::kTimerCells) return false;
            value = im.prevT[size_t(number)];
            return true;
        case 'C':
            if (!ranges.IsC(number) || number >= SimDeviceImage::kCounterCells) return false;
            value = im.prevC[size_t(number)];
            return true;
        default:
            return false;
        }
    }
};

namespace {

// The forcing's view of the image while the run controller holds it for the
// edit: reads and writes go through the operand core.
class HeldSimForcingImage : public SimulatedImage {
public:
    explicit HeldSimForcingImage(SimRunState& state) : m_cpu(state) {}
    // Succeeds without taking anything: the surrounding EditImage call already holds the image for
    // as long as this object lives.
    bool AcquireImage(int32_t) override { return true; }
    void ReleaseImage() override {}
    int32_t ReadOperand(const std::string& device) override {
        // Stays 0 when the read leaves it untouched.
        int32_t value = 0;
        m_cpu.ReadOperand(device, value, 0);
        return value;
    }
    void WriteOperand(const std::string& device, int32_t value) override {
        m_cpu.WriteOperand(device, value, 0);
    }

private:
    CSimCpu m_cpu;
};

// The system's clock keeps no state: one serves the process, so a
// controller that a job still holds never outlives its clock.
SimClock& SystemSimClock() {
    static SteadySimClock clock;
    return clock;
}

} // namespace

// m_options is declared ahead of m_controller, so it is already initialised when the controller is
// built from it.
SimulationRun::SimulationRun()
    : m_controller(std::make_shared<SimRunController>(SystemSimClock(), m_options)),
      m_reader(std::make_unique<DisplayReader>()) {}

SimulationRun::~SimulationRun() {
    Shutdown();
}

// The clock has to outlive the controller, even one that only a job still holds. When Shutdown
// replaces the controller, the system clock comes back but these options stay.
void SimulationRun::UseClock(SimClock& clock, SimRunOptions options) {
    if (m_controller && m_controller->IsOn()) return;
    m_options = options;
    if (m_controller) m_controller->End();
    m_controller = std::make_shared<SimRunController>(clock, options);
}

void SimulationRun::SwitchOn(SimulationSetup setup, std::function<void()> scanEnd,
                             std::function<void(int32_t)> ruleFired) {
    if (!m_controller || m_controller->IsOn()) return;
    // The run is prepared again by the Run command, from the same setup.
    m_prepare = [setup = std::move(setup)](SimRunState& state) {
        state.ranges = setup.ranges;
        state.modelCode = setup.modelCode;
        state.inputRules.Start(setup.rules);
        PrepareSimulation(state, setup.programs, setup.latchRanges, [](const std::string& statement) {
            return GetVorbixLib().GetStepCount(statement);
        });
    };
    // Without this the views could go on showing the previous run's image until the first scan of
    // the new one is taken.
    m_reader->display.reset();
    // Both handlers are in place before the run starts, so its first scan already finds them.
    m_controller->SetScanEndHandler(std::move(scanEnd));
    m_controller->SetRuleFiredHandler(std::move(ruleFired));
    m_controller->SwitchOn(m_prepare);
}

void SimulationRun::SwitchOff() {
    if (m_controller) m_controller->SwitchOff();
    m_reader->display.reset();
}

bool SimulationRun::IsOn() const {
    return m_controller && m_controller->IsOn();
}

std::function<SimWriteResult()> SimulationRun::RunJob(bool run) const {
    if (!IsOn()) return {};
    if (!run) return [controller = m_controller] { return controller->Stop(); };
    // The preparation is copied into the job, so a later SwitchOn with another setup does not
    // change what this job runs.
    return [controller = m_controller, prepare = m_prepare] { return controller->Run(prepare); };
}

std::function<ForceResult()> SimulationRun::ForceBitJob(const std::string& device) const {
    if (!IsOn()) return {};
    return [controller = m_controller, device] {
        ForceResult result = ForceResult::TimedOut;
        const bool edited = controller->EditImage([&](SimRunState& state) {
            HeldSimForcingImage image(state);
            result = ForceBitInSimulator(device, image);
        });
        // An edit that did not take place is reported as a time-out, whatever result holds.
        return edited ? result : ForceResult::TimedOut;
    };
}

std::function<SimWriteResult()> SimulationRun::RuleActionJob(const SimulationInputRule& rule) const {
    // Element, value and width are copied out of the rule here, so the job does not depend on the
    // rule's lifetime. A negative width is refused only when the job runs; the caller gets a
    // callable job either way.
    const int32_t width = SimRuleWidth(rule.actionType);
    return [controller = m_controller, element = SimRuleElementText(rule.actionElement),
            value = rule.actionValue, width] {
        if (width < 0) return SimWriteResult::Refused;
        return controller->WriteOperand(element, value, width);
    };
}

void SimulationRun::TakeLatestDisplay() {
    // The reader shares ownership of the image, which therefore stays alive and in place for the
    // painters until the next take.
    m_reader->display = IsOn() ? m_controller->Display() : nullptr;
}

const SimulationImageReader* SimulationRun::Image() const {
    return m_reader->display ? m_reader.get() : nullptr;
}

const SimDisplayImage* SimulationRun::TakenDisplay() const {
    return m_reader->display.get();
}

SimScanStatus SimulationRun::Status() const {
    return m_controller ? m_controller->Status() : SimScanStatus{};
}

int32_t SimulationRun::RunFlag() const {
    return m_controller ? m_controller->RunFlag() : 0;
}

void SimulationRun::Shutdown() {
    // End() stops a running scan early and joins the run's threads, so no
    // scan-end notice comes after this. A job still waiting for the image
    // keeps the old controller until it is done.
    if (m_controller && (m_controller->IsOn() || !m_controller->Finished())) {
        // The Finished() test covers a run that was switched off while its scan was still going
        // on, which IsOn() alone would miss. The fresh controller lets SwitchOn be used again
        // afterwards.
        m_controller->End();
        m_controller = std::make_shared<SimRunController>(SystemSimClock(), m_options);
    }
    m_reader->display.reset();
}

} // namespace qv
