file(REMOVE_RECURSE
  "libvalidation_fixtures.a"
)
