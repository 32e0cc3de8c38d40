# Run once a precompiled header is built (cmake -P, torveka_pch_checksum in Torveka.cmake):
# writes <PCH>.sum, a digest of what the header holds once preprocessed. The compiler cache
# reads it in place of the precompiled header itself (CCACHE_PCH_EXTSUM), whose bytes name
# the checkout's real path and so would make every object of a fresh clone a miss.
# Anything that changes what the header holds (our header, a Qt or standard header, a
# definition) changes the preprocessed text; the compiler and the flags the objects share
# are the cache's own part of each object's key. Should the digest not be made, the old
# one goes and the cache falls back to the precompiled header's bytes.
file(REMOVE "${PCH}.sum")
execute_process(COMMAND ${COMPILER} ${FLAGS} -E -P -x c++-header "${HEADER}"
                OUTPUT_FILE "${PCH}.sum.i" ERROR_QUIET RESULT_VARIABLE status)
if(status EQUAL 0)
  file(SHA256 "${PCH}.sum.i" digest)
  file(WRITE "${PCH}.sum.new" "${digest}\n")
  file(RENAME "${PCH}.sum.new" "${PCH}.sum")
endif()
file(REMOVE "${PCH}.sum.i")
