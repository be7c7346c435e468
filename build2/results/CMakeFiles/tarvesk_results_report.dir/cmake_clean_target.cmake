file(REMOVE_RECURSE
  "libtarvesk_results_report.a"
)
