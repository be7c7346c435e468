file(REMOVE_RECURSE
  "libtarvesk_validation.a"
)
