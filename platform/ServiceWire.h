#pragma once
// Values and errors on the site service's wire, one conversion for the workstation's
// back-end and the service: a value keeps its type (null, text, whole number, number,
// date, date and time, time, bytes), so a row reads the same through the service as in
// process.

#include "platform/Database.h"

#include <QVariant>
#include <string>

namespace torveka::service {
class Value;
class Block;
}

namespace platform {

inline constexpr char kServiceDriverName[] = "TORVEKA Server";
bool isServiceDriver(const QString& driverName);

// Texts on the wire are UTF-8.
std::string utf8(const QString& text);
QString fromUtf8(const std::string& text);

void toWire(const QVariant& value, torveka::service::Value* out);
QVariant fromWire(const torveka::service::Value& value);

// Readies gRPC's runtime for the process, once, before its first channel or server: the
// distribution's Abseil is built with its lock-order checker on, which takes a global
// lock and walks a graph at every lock gRPC takes (several per call); a checker for
// Abseil's own developers, off in any release build of it.
void prepareRpcRuntime();

// Every connection this process opens to a site service on an HTTP/2 connection of its
// own, as each workstation's program has one on a site, instead of all of the process's
// connections sharing one: for the benchmarks, which stand many workstations in one
// process. Off unless set; set before the connections are opened.
void setServiceLinkPerConnection(bool own);

// How many rows one block of an answer carries.
inline constexpr int kRowsPerBlock = 1000;

} // namespace platform
