#pragma once
// The one registry of forms: form names mapped to factories, and every loaded form in
// load order (the Forms collection of a VB program). Menu dispatch, Home, drill-downs,
// shared dialogs and default instances all go through it, so a subsystem only registers
// its forms and every caller finds them by name.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace forms {

using Factory = std::function<QWidget*()>;

// Registers (or replaces) the factory of a form name, e.g. "frmReceipt".
void registerForm(const QString& formName, Factory factory);
bool isRegistered(const QString& formName);
QStringList registeredForms();

// A new instance of the named form (its object name is the form name); nullptr when the
// form is not registered. The caller owns it until it is shown as a screen or deleted.
QWidget* createForm(const QString& formName);
template <class T>
T* create(const QString& formName)
{
    QWidget* w = createForm(formName);
    if (T* typed = dynamic_cast<T*>(w))
        return typed;
    delete w;
    return nullptr;
}

// The default instance of a form name: the one loaded instance reached by the bare form
// name in the screens' code (frmQuery2, frmAWB ...); created on first use, forgotten when it
// is destroyed. nullptr when the form is not registered.
QWidget* defaultInstance(const QString& formName);
// The default instance made so far, or nullptr; creates none.
QWidget* existingDefaultInstance(const QString& formName);

// Loaded forms, in load order. A form enters when it is tracked (screens and dialogs do
// this when they load) and leaves when it is unloaded (kUnloadedProperty set) or
// destroyed.
inline constexpr const char* kUnloadedProperty = "torvekaUnloaded";
void trackForm(QWidget* form);
QList<QWidget*> openForms();
// The first loaded form with this form name (and, when given, this Tag); nullptr if none.
QWidget* findOpenForm(const QString& formName, const QString& tag = QString(), bool matchTag = false);

// Tests: forget every registration and every tracked form (the forms are not deleted).
void resetRegistry();

} // namespace forms
