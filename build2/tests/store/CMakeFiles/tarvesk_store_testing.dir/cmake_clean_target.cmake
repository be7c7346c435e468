file(REMOVE_RECURSE
  "libtarvesk_store_testing.a"
)
