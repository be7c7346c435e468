file(REMOVE_RECURSE
  "libtarvesk_benchmark.a"
)
