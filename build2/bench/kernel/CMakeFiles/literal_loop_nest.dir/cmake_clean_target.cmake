file(REMOVE_RECURSE
  "libliteral_loop_nest.a"
)
