file(REMOVE_RECURSE
  "libtarvesk_results_store.a"
)
