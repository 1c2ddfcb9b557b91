# The control panel's geometry as the window tests expect it, in sub-window
# pixels: 6 px padding, rows of 20 px 6 px apart, labels in the 7 px wide
# built-in font, 8 px gaps. Sourced by tests/ui/panel_test.sh and read by
# tests/app/x11_driver.py: plain name=number lines.
strip_h=58     # height of the strip
row1_y=16      # middle of the Expression row
row2_y=42      # middle of the time row
exp_x0=84      # left edge of the Expression box (400 wide)
exp_x=284      # inside the Expression box
time_x=99      # middle of the Time box (49..148)
back_x=196     # middle of Back (157..236)
pose_x=284     # middle of Pose (245..324)
neutral_x=450  # the time row right of Pose, where no control is
