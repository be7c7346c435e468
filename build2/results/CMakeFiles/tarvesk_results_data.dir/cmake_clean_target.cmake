file(REMOVE_RECURSE
  "libtarvesk_results_data.a"
)
