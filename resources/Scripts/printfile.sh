#!/bin/sh
# Sends a label file to a print queue as it is (the file holds the label printer's own
# commands). The receipt screen starts it with the file and the printer as its two
# arguments; the configuration entry PRINTFILE_COMMAND may name another program that
# takes the same two.
[ $# -eq 2 ] || { echo "usage: printfile.sh FILE PRINTER" >&2; exit 2; }
exec lp -d "$2" -o raw -- "$1"
