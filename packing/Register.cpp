// Registers the packing screens with the form registry.

#include "framework/FormRegistry.h"
#include "packing/frmCartonPacking.h"
#include "packing/frmDespatchPallet.h"
#include "packing/frmPackCtnItem.h"
#include "packing/frmPackDespatch.h"
#include "packing/frmShipmentLoad.h"
#include "packing/frmTruckLoading.h"

// Pairs each form name with a factory that builds a new form on every call, so what is handed over
// is a way to make the screen, not a screen. The factories return bare pointers from new, and a
// further packing screen needs its own line here.
void torveka_register_packing()
{
    forms::registerForm(QStringLiteral("frmPackCtnItem"), [] { return new frmPackCtnItem; });
    forms::registerForm(QStringLiteral("frmTruckLoading"), [] { return new frmTruckLoading; });
    forms::registerForm(QStringLiteral("frmDespatchPallet"), [] { return new frmDespatchPallet; });
    forms::registerForm(QStringLiteral("frmCartonPacking"), [] { return new frmCartonPacking; });
    forms::registerForm(QStringLiteral("frmShipmentLoad"), [] { return new frmShipmentLoad; });
    forms::registerForm(QStringLiteral("frmPackDespatch"), [] { return new frmPackDespatch; });
}
