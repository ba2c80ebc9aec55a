# The Debian package of both programs: `cpack -G DEB` in the build tree.
set(TESELKA_MAINTAINER "Teselka maintainers <maintainers@teselka.example>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME teselka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TESELKA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "black-and-white nonogram puzzles: an editor and a player")
# One paragraph, wrapped as a control file wants it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Two small desktop programs with a Japanese interface for picture logic"
  "puzzles (nonograms) on a 15 x 15 or 25 x 25 grid. In the editor an author"
  "draws a picture with the mouse or the keyboard, sees the clues of every"
  "column and row update live, and saves it as a puzzle file. The player"
  "opens such a file, shows its clues, lets the user fill and cross out"
  "cells, and reveals the picture once it is solved. The editor has undo and"
  "redo, lines, rectangles, flood fill and mirrored drawing, a live check of"
  "whether the clues have one solution (and shows another one when not), and"
  "reads and writes the .non format other nonogram programs use, with a title"
  "and author; it makes a picture from an image file with a preview of"
  "whether its clues make a fair puzzle, and prints a puzzle sheet or writes"
  "it as a PNG, SVG or PDF file. The player also opens .non puzzles, makes"
  "fair random puzzles (teselka --random SIZE --seed N), gives hints with"
  "their reasons, has undo and redo, can grey finished clues, show the play"
  "time and help with counting (highlighted row and column, a stroke's"
  "length, straight strokes, finished lines crossed off, contradicted lines"
  "in red), keeps every game to go on with later, shows every known puzzle in"
  "a collection, and comes with a set of puzzles. Both have a help page and"
  "answer --help and --version. teselka-check tells from the command line"
  "whether a puzzle has exactly one solution, grades how hard it is and can"
  "print its solving steps.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESELKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and C++ libraries come from dpkg-shlibdeps (dpkg-dev). What it cannot see: the platform
# plugin Qt loads at start (only recommended by libqt6gui6), Qt's Japanese button texts, and a font
# with Japanese glyphs so the menus do not show boxes. The editor's print and SVG libraries
# (libqt6printsupport6, libqt6svg6) are linked, so dpkg-shlibdeps names them with their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk | fonts-ipafont-gothic")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/")

include(CPack)
