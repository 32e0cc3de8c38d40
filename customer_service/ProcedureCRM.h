#pragma once
// The customer-service list fillers: which department services a product, the symptom,
// defect and repair codes a department uses and what a code means, a department's
// active technicians and the times of day it gives appointments at. Each works on
// whatever combo box or list box it is given (passed as the widget), so the service
// request and the service action screens share them. None selects an item.
//
// A technician's item is the employee code followed by one TAB: the screens send it as
// it stands and find a stored technician again by the same text.

#include <QString>

class QWidget;

// The product's service department; "" when it has none or the call failed (logged).
QString GetProd_Dept(const QString& client, const QString& item);
// The department's codes of `codeType` ("SYMPTOM", "DEFECT", "REPAIR").
void Load_ServiceCode(QWidget* list, const QString& codeType, const QString& department);
// What a code means; "" for a blank code (nothing is asked), an unknown code or a failed call.
QString Get_ServiceCode_Descr(const QString& codeType, const QString& code, const QString& department);
// The department's staff in `status`, into the first list and, when given, the second.
void Load_DeptStaff(const QString& department, const QString& status, QWidget* first, QWidget* second = nullptr);
// The department's appointment times.
void Load_ApptTime(const QString& department, QWidget* list);
