/*
 * Fills one caption, box and help button from a recordset row, keeping the attribute code and data
 * type in Tags.
 */
#include "framework/AttributeSlots.h"

#include "controls/CommandButton.h"
#include "controls/Label.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"

void Show_Attribute_Slot(controls::Label* label, controls::TextBox* box, controls::CommandButton* button,
                         const platform::Recordset& row)
{
    label->setVisible(true);
    box->setVisible(true);
    button->setVisible(row.Text(QStringLiteral("help_flag")) == u"Y");
    label->setCaption(row.Text(QStringLiteral("Caption")));
    controls::setTag(box, row.Text(QStringLiteral("Attribute")));
    box->setText(row.Text(QStringLiteral("attribute_value")));
    controls::setTag(button, row.Text(QStringLiteral("data_type")));
    // Reads back the Tag set just above; in the other order, the previous row's type would decide
    // the alignment.
    box->setAlignment(controls::tag(button) == u"NUMERIC" ? 1 : 0); // right : left
    const int length = int(vb::Val(row.Text(QStringLiteral("data_length"))));
    // A negative length also falls back to 30.
    box->setMaxLength(length > 0 ? length : 30);
}
