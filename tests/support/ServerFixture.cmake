# The throwaway PostgreSQL cluster of the tests that run on both engines. CTest starts it
# (scripts/pg-cluster, as an unprivileged user, in its own folders and on its own port)
# before the first test that needs it and stops it after the last one, so plain ctest
# in any checkout has one. Its settings land in ${TORVEKA_PG_STATE}/cluster.env, where the
# test fixture reads them.

set(TORVEKA_PG_STATE ${CMAKE_BINARY_DIR}/postgres)
target_compile_definitions(torveka_test_support PRIVATE TORVEKA_PG_STATE_DEFAULT="${TORVEKA_PG_STATE}")

# Their limits allow for a busy machine as the tests' do (cmake/TestTimeouts.cmake); the
# cluster is no build of ours, so the sanitizers cost it nothing.
add_test(NAME postgres_cluster_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/pg-cluster start ${TORVEKA_PG_STATE})
set_tests_properties(postgres_cluster_start PROPERTIES FIXTURES_SETUP torveka_postgres TIMEOUT 480)
add_test(NAME postgres_cluster_stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/pg-cluster stop ${TORVEKA_PG_STATE})
set_tests_properties(postgres_cluster_stop PROPERTIES FIXTURES_CLEANUP torveka_postgres TIMEOUT 1200)

# torveka_postgres_tests(<test program>): the program's cases on PostgreSQL (named
# .../Postgres by TORVEKA_ON_BOTH_ENGINES) need the cluster. Called in the program's folder
# after torveka_test: CTest reads the discovered list, then marks those cases.
function(torveka_postgres_tests target)
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_postgres.cmake)
  file(WRITE ${_file}
       "foreach(_t IN LISTS ${target}_TESTS)\n"
       "  if(_t MATCHES \"/Postgres( |$)\")\n"
       "    set_tests_properties(\"\${_t}\" PROPERTIES FIXTURES_REQUIRED torveka_postgres)\n"
       "  endif()\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
endfunction()
