#pragma once
// The versions of the design file. A file states its version as the schema under which its
// header record (CText) was written; every class of the program is written under the newest,
// so the same number is the schema of every file the program writes.
constexpr int DESIGN_VERSION = 420;                     // the newest read and the one written
constexpr int DESIGN_VERSION_OLD_LAST = 6;              // 1 to 6: the old layout of property rows
constexpr int DESIGN_VERSION_FIRST_CURRENT = 300;       // from here: album record, objects, pictures;
                                                        // the versions between are refused
constexpr int DESIGN_VERSION_ALBUM_CASE_KIND = 301;     // from here the album record holds the case kind
constexpr int DESIGN_VERSION_CASE_KIND_READ = 310;      // below, the reader sets "Jewel" before the
                                                        // album record, whatever it holds
constexpr int DESIGN_VERSION_OBJECT_COLOURS = DESIGN_VERSION;   // objects hold hue, saturation and
                                                                // the background file
