# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for tarvesk_results_report.
