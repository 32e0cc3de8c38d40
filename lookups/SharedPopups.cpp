// The shared pop-ups that work on documents in the form registry: the unit-of-measure
// set-up, the attribute generator, serial-number capture and maintenance, file
// attachments.

#include "framework/FormRegistry.h"
#include "lookups/frmAttributeGenerator.h"
#include "lookups/frmFileAttachment.h"
#include "lookups/frmProductUomHelp.h"
#include "lookups/frmSerialMaintain.h"
#include "lookups/frmSerialUpdate.h"

namespace lookups {

void registerSharedPopups()
{
    forms::registerForm(QStringLiteral("frmProductUomHelp"), [] { return new frmProductUomHelp; });
    forms::registerForm(QStringLiteral("frmAttributeGenerator"), [] { return new frmAttributeGenerator; });
    forms::registerForm(QStringLiteral("frmSerialUpdate"), [] { return new frmSerialUpdate; });
    forms::registerForm(QStringLiteral("frmSerialMaintain"), [] { return new frmSerialMaintain; });
    forms::registerForm(QStringLiteral("frmFileAttachment"), [] { return new frmFileAttachment; });
}

} // namespace lookups
