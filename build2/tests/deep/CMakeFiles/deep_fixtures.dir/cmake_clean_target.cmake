file(REMOVE_RECURSE
  "libdeep_fixtures.a"
)
