# tests of src/destination
