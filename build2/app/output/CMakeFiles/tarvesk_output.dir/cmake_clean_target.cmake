file(REMOVE_RECURSE
  "libtarvesk_output.a"
)
