# Where tests/app/x11_driver.py clicks the viewer's panel, in sub-window
# pixels: plain name=number lines it reads. A copy of what
# "panel_demo --points" prints, kept only until the driver asks the program;
# the ui_panel_copy test fails when the two differ.
row1_y=16      # middle of the Expression row
row2_y=42      # middle of the time row
exp_x=284      # middle of the Expression box
time_x=99      # middle of the Time box
back_x=197     # middle of Back
pose_x=285     # middle of Pose
neutral_x=412  # the time row right of Pose, where no control is
