// Precompiled header shared by every target: the Qt and standard headers most of our
// files include (docs/build.md: how they were chosen). Keep it lean: every object loads
// it, and a file must still include what it uses, since it compiles without it too.
#pragma once
#ifdef __cplusplus
#include <QObject>
#include <QString>
#include <QStringList>
#include <QList>
#include <QHash>
#include <QVariant>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>
#endif
