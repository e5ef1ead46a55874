#pragma once
// A controller model as it was, to be put back when a change of model is
// refused or a project file that set its model cannot be opened.
#include "core/controller/ControllerModel.h"

#include <cstdint>

namespace qv {

class SavedControllerModel {
public:
    explicit SavedControllerModel(CControllerModel& model)
        : m_model(model), m_saved(model), m_family(model.ModelMode()) {}

    int32_t Family() const { return m_family; }

    // Puts the model back: the family through SetModelMode, so that whoever
    // listens to the family hears of it, then the code and the device limits
    // as they were (SetModelMode alone would drop limits that the parameters
    // had set).
    void Restore() {
        m_model.SetModelMode(m_family);
        m_model = m_saved;
    }

private:
    CControllerModel& m_model;
    CControllerModel m_saved;
    int32_t m_family;
};

} // namespace qv
