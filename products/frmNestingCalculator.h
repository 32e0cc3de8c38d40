#pragma once
// Works out a product's nesting factor from a whole pack and loose pieces: the whole
// pack's volume times its quantity over the loose pieces' volume times theirs. OK writes
// the factor into the opener's `txtNestingFactor` (1 when there is none).

#include "framework/Caller.h"
#include "framework/Screen.h"

namespace controls {
class TextBox;
}

class frmNestingCalculator : public framework::Dialog {
    Q_OBJECT
public:
    frmNestingCalculator();

    framework::Caller frmCaller;

    void Form_Activate() override;
    void Compute_Nesting_Factor();
    void cmdOK_Click();

private:
    controls::TextBox* box(const char* name) const;
    double value(const char* name) const;
};
