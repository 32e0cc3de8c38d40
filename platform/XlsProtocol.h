#pragma once
// What the .xls reader program (platform/xlsreader) writes to its standard output and
// the program reads back (platform/Xls.cpp): the workbook's cells, or why it was refused.
// Everything little-endian.
//
//   magic              "TVXL1\n"
//   sheet              'S' u32 length, UTF-8 name
//   shared text        'X' u32 id, u32 length, UTF-8   (ids 0, 1, 2 ... in order)
//   cell               'C' u32 row, u16 column, u8 kind, value
//                         kind 'n' f64 | 't' u32 length, UTF-8 | 'x' u32 id of a shared text
//                              'd' date, 'D' date and time, 'T' time: u32 length, text as
//                              "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "HH:mm:ss"
//   refusal            'E' u8 kind ('I' not a valid workbook, 'L' too large), u32 length, UTF-8
//   end                'Z'
//
// Cells come row by row, each sheet's in order. A text used by many cells (the
// workbook's shared texts) is sent once, so the stream stays about as large as the file.

#include <QByteArray>

namespace platform::xls::protocol {

inline constexpr char kMagic[] = "TVXL1\n";
inline constexpr int kMagicSize = 6;

inline constexpr char kSheet = 'S';
inline constexpr char kSharedText = 'X';
inline constexpr char kCell = 'C';
inline constexpr char kRefusal = 'E';
inline constexpr char kEnd = 'Z';

inline constexpr char kNumber = 'n';
inline constexpr char kText = 't';
inline constexpr char kShared = 'x';
inline constexpr char kDate = 'd';
inline constexpr char kDateTime = 'D';
inline constexpr char kTime = 'T';

inline constexpr char kInvalid = 'I';
inline constexpr char kTooLarge = 'L';

// The longest text a record may carry (a cell holds at most 32,767 characters).
inline constexpr quint32 kLongestText = 1 << 20;

} // namespace platform::xls::protocol
